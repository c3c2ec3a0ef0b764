// What the swimming fish cost, at 1080 x 1920 through the SDL backend's software renderer:
//   the aquarium with a full tank (20 fish) and the same screen without fish;
//   the card table during a card drag, over a background with decorative fish and over a
//   plain one, and the idle plain table (which must draw nothing);
//   one movement update of a full fleet.
// Frames include the engine's frame, the draw list and the renderer's (partial) repaint.
//
// The table benches start from the frames the game's loop has a few frames in: the sharp
// background swapped in for its half-size first showing, held tints baked.
//
// Medians of 5 repetitions (RelWithDebInfo on the shared build machine under load, 2026-12-25):
//   aquarium without fish, drawn whole 12.1 ms; with 20 fish swimming 5.4 ms (the fish repaint
//   only where they are);
//   idle Bg04 table 21 us with nothing drawn, idle Bg10 table 85 us (a repaint every fifth frame);
//   one movement update of 20 fish 3.1 us.
// Card drag (2026-12-26, machine load 10 to 16, so the medians of five runs of 5 repetitions):
//   over Bg04 (no fish) 0.44 ms, over Bg10 (decorative fish, stepped at 12 Hz) 0.51 ms, 1.16x;
//   counted by callgrind, steadier: 2.79 and 3.38 million instructions a frame, 1.21x.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/aquarium/AquariumScene.h"
#include "bench/engine_sdl/SoftwareBackend.h"
#include "engine/core/Log.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishMove.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/UICard.h"

namespace {

using aquarium_bench::AquariumScene;
using aquarium_bench::TableScene;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kFullTank = 20;
constexpr int kFishBg = 9;   // Bg10, the first realistic fish background
constexpr int kPlainBg = 3;  // Bg04, green baize

void BM_AquariumFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::SoftwareBackend backend(kWidth, kHeight);
  const int count = static_cast<int>(state.range(0));
  AquariumScene aquarium(kWidth, kHeight, count);
  aquarium.Frame(*backend.renderer);
  long drawn = 0;
  for (auto _ : state) {
    if (count > 0) {
      drawn += aquarium.Frame(*backend.renderer);
    } else {
      // Without fish nothing changes: the screen's cost is a frame that draws it all again.
      aquarium.scene.harness.RunFrame();
      aquarium.scene.driver.ui().BuildDrawList(aquarium.list);
      backend.renderer->Invalidate();
      backend.renderer->Draw(aquarium.list);
      ++drawn;
    }
  }
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  state.counters["commands"] = static_cast<double>(aquarium.list.commands.size());
}
// 0: the screen without fish, drawn whole every frame; 20: a full tank swimming.
BENCHMARK(BM_AquariumFrame)->Arg(0)->Arg(kFullTank)->Unit(benchmark::kMillisecond);

void BM_TableDrag(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::SoftwareBackend backend(kWidth, kHeight);
  TableScene table(kWidth, kHeight, static_cast<int>(state.range(0)));
  UICard* card = table.DraggableCard();
  if (!card) {
    state.SkipWithError("no face-up card on the table");
    return;
  }
  const engine::Vec2 start = table.PixelOf(*card);
  table.DrawSettled(*backend.renderer);
  table.boot->driver.Down(start);
  long step = 0;
  // The finger circles 150 px around the press point: every frame moves the card.
  for (auto _ : state) {
    const float angle = static_cast<float>(++step) * 0.1f;
    table.boot->driver.Move({start.x + 150 * std::cos(angle), start.y - 150 + 150 * std::sin(angle)});
    table.Draw(*backend.renderer);
  }
  table.boot->driver.Up(start);
}
// Bg04 (no fish) and Bg10 (decorative fish crossing).
BENCHMARK(BM_TableDrag)->Arg(kPlainBg)->Arg(kFishBg)->Unit(benchmark::kMillisecond);

void BM_TableIdle(benchmark::State& state) {
  engine::LogCapture quiet;
  bench::SoftwareBackend backend(kWidth, kHeight);
  TableScene table(kWidth, kHeight, static_cast<int>(state.range(0)));
  table.boot->game()->PauseTimeCountDown();
  table.DrawSettled(*backend.renderer);
  long drawn = 0;
  const long made = backend.renderer->rasterisations();
  for (auto _ : state) {
    table.boot->harness.RunFrame();
    drawn += table.Draw(*backend.renderer);
  }
  state.counters["rasterisations"] = static_cast<double>(backend.renderer->rasterisations() - made);
  // 0 on a background without fish: an idle table draws nothing.
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableIdle)->Arg(kPlainBg)->Arg(kFishBg)->Unit(benchmark::kMicrosecond);

// One movement update of every fish of a full tank (the engine's frame around it excluded).
void BM_FishMoveFleet(benchmark::State& state) {
  engine::LogCapture quiet;
  fish_test::FishTankScene scene(kWidth, kHeight);
  std::vector<FishMove*> moves;
  for (int i = 0; i < kFullTank; ++i) moves.push_back(scene.AddFish(1 + i % 13)->fishMove);
  scene.tank->fleet.SetFishSeavaleTimeMove();
  scene.harness.RunFrame();
  for (auto _ : state)
    for (FishMove* move : moves) move->UpdateMove();
}
BENCHMARK(BM_FishMoveFleet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
