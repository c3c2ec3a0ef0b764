// Writes frames of the swimming fish for review, through the SDL backend's software renderer:
//   aquarium_1.png, aquarium_2.png     a full tank, half a second apart
//   aquarium_bubble.png               one fish tapped (its bubble open), rewards ready
//   table_tank_1.png, table_tank_2.png the tank's fish crossing behind a table, a second apart
//   table_bg10_1.png, table_bg10_2.png the real table over Bg10's decorative fish, a second apart
// Usage: fish_frames OUT_DIR [WIDTHxHEIGHT]   (default 720x1280)
#include <cstdio>
#include <string>

#include "bench/aquarium/AquariumScene.h"
#include "bench/engine_sdl/SoftwareBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishMove.h"

namespace {

using aquarium_bench::AquariumScene;
using aquarium_bench::TableScene;

constexpr int kFrames = 60;  // one second at the harness's fixed step

bool Save(engine::SdlRenderer& renderer, const std::string& dir, const char* name) {
  return renderer.SaveScreenshot(dir + "/" + name);
}

void Run(AquariumScene& aquarium, engine::SdlRenderer& renderer, int frames) {
  for (int i = 0; i < frames; ++i) aquarium.Frame(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fish_frames OUT_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  const std::string dir = argv[1];
  int w = 720, h = 1280;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
  bool ok = true;
  {
    bench::SoftwareBackend backend(w, h);
    AquariumScene aquarium(w, h, 12);
    Run(aquarium, *backend.renderer, 20 * kFrames);  // long enough to spread through the tank
    ok &= Save(*backend.renderer, dir, "aquarium_1.png");
    Run(aquarium, *backend.renderer, kFrames / 2);
    ok &= Save(*backend.renderer, dir, "aquarium_2.png");
    // Every reward ready the next morning; one fish tapped.
    aquarium.scene.harness.clock().Advance(24 * 3600);
    Run(aquarium, *backend.renderer, kFrames + 10);
    aquarium.fish[3]->BtnSelectFish();
    Run(aquarium, *backend.renderer, kFrames);
    ok &= Save(*backend.renderer, dir, "aquarium_bubble.png");
    // Closed: the fish go behind the table and cross it, three at a time.
    aquarium.scene.tank->fleet.CloseSelectedFishBubble();
    aquarium.scene.tank->fleet.SetFishCanSelect(false);
    aquarium.scene.tank->fleet.SetFishGameTimeMove();
    Run(aquarium, *backend.renderer, 4 * kFrames);
    ok &= Save(*backend.renderer, dir, "table_tank_1.png");
    Run(aquarium, *backend.renderer, kFrames);
    ok &= Save(*backend.renderer, dir, "table_tank_2.png");
  }
  {
    bench::SoftwareBackend backend(w, h);
    TableScene table(w, h, 9);
    table.Draw(*backend.renderer);
    ok &= Save(*backend.renderer, dir, "table_bg10_1.png");
    table.boot->harness.RunFrames(kFrames);
    table.Draw(*backend.renderer);
    ok &= Save(*backend.renderer, dir, "table_bg10_2.png");
  }
  return ok ? 0 : 1;
}
