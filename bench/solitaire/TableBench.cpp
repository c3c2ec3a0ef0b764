// Cost of the card table: building the game screen with its 52 cards and 13 piles and dealing
// one line (without waiting for the animation), and one frame of a dealt table at rest and
// while the deal animation runs. Frames include the draw-list build when something changed,
// as the SDL renderer would do it.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using table_test::TableScene;

// Returns whether the frame had to be drawn.
bool Frame(TableScene& scene, engine::DrawList& list) {
  scene.harness.RunFrame();
  if (!scene.harness.engine().IsDirty()) return false;
  scene.driver.ui().BuildDrawList(list);
  scene.harness.engine().ClearDirty();
  return true;
}

void BM_BuildTableAndDeal(benchmark::State& state) {
  TableScene scene;
  engine::Node* canvas = scene.game->node()->parent();
  for (auto _ : state) {
    UIGame* game = UIGame::Create(canvas);
    benchmark::DoNotOptimize(game->PlayLevel(1, 1));
    state.PauseTiming();
    scene.harness.engine().DestroyImmediate(game->node());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildTableAndDeal)->Unit(benchmark::kMicrosecond);

void BM_DealOnly(benchmark::State& state) {
  TableScene scene;
  for (auto _ : state) benchmark::DoNotOptimize(scene.game->PlayLevel(1, 1));
}
BENCHMARK(BM_DealOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameAtRest(benchmark::State& state) {
  TableScene scene;
  scene.Deal();
  engine::DrawList list;
  for (int i = 0; i < 10; ++i) Frame(scene, list);
  long drawn = 0;
  for (auto _ : state) drawn += Frame(scene, list);
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_FrameDuringDeal(benchmark::State& state) {
  TableScene scene;
  engine::DrawList list;
  int frame = 0;
  scene.game->PlayLevel(1, 1);
  for (auto _ : state) {
    // The deal animates for about 1.45 s (87 frames); start it again after that.
    if (++frame > 87) {
      state.PauseTiming();
      scene.game->PlayLevel(1, 1);
      frame = 0;
      state.ResumeTiming();
    }
    Frame(scene, list);
  }
}
BENCHMARK(BM_FrameDuringDeal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
