#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "tests/game/aquarium/FishTankScene.h"
#include "tests/support/game/GameBoot.h"

class FishBase;
class UICard;

namespace engine {
class SdlRenderer;
}  // namespace engine

namespace aquarium_bench {

// The aquarium as the benchmarks and the frame tool see it: the tank's background (Bg01, on a
// layer below the fish), the fish swimming in it, the tank's glass and a top bar with the coin
// total over them.
class AquariumScene {
 public:
  // A tank of fishCount fish, every species in turn, swimming for a few seconds already.
  AquariumScene(int pixelWidth, int pixelHeight, int fishCount);

  // One frame: the engine's, then the draw list and the renderer when something changed.
  // Returns whether it drew.
  bool Frame(engine::SdlRenderer& renderer);

  fish_test::FishTankScene scene;
  std::vector<FishBase*> fish;
  engine::DrawList list;
};

// The real game at the table, dressed in one background, a deal on it.
class TableScene {
 public:
  TableScene(int pixelWidth, int pixelHeight, int bgIndex);

  // A face-up card a finger can take: the lowest on the screen.
  UICard* DraggableCard() const;
  engine::Vec2 PixelOf(const UICard& card) const;
  // Draws when a frame since the last draw changed anything; returns whether it drew.
  bool Draw(engine::SdlRenderer& renderer);
  // The first frames, as the game's loop has them a few frames in: the sharp pictures that
  // follow a large one's half-size first showing swapped in, held tints baked.
  void DrawSettled(engine::SdlRenderer& renderer);

  std::unique_ptr<game_testing::GameBoot> boot;
  engine::DrawList list;

 private:
  long drawnAt_ = -1;  // the harness's redraw count at the last draw
};

}  // namespace aquarium_bench
