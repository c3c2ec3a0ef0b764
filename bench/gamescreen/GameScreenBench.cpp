// One frame of the whole game screen (top bar, table, bottom bar, both hands' anchors) in
// three situations: a dealt table at rest, a four-card run following the finger, and
// auto-complete playing the game out. Frames include the draw-list build when something
// changed, as the SDL renderer would do it.
//
// Medians of 5 repetitions (RelWithDebInfo on the shared build machine, 2026-12-23):
//   at rest 15.4 us (nothing redrawn), dragging a run 46.0 us, auto-complete 42.4 us per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using table_test::Layout;
using table_test::TableScene;

constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int Code(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// Draws the frame when it is dirty; returns whether it had to.
bool Draw(TableScene& scene, engine::DrawList& list) {
  if (!scene.harness.engine().IsDirty()) return false;
  scene.driver.ui().BuildDrawList(list);
  scene.harness.engine().ClearDirty();
  return true;
}

void BM_ScreenAtRest(benchmark::State& state) {
  TableScene scene;
  scene.game->Show(false);
  scene.Deal();
  engine::DrawList list;
  for (int i = 0; i < 10; ++i) {
    scene.harness.RunFrame();
    Draw(scene, list);
  }
  long drawn = 0;
  for (auto _ : state) {
    scene.harness.RunFrame();
    drawn += Draw(scene, list);
  }
  state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScreenAtRest)->Unit(benchmark::kMicrosecond);

void BM_DragRun(benchmark::State& state) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {Code(S, 13), Code(H, 12), Code(C, 11), Code(D, 10)};
  layout.play[6] = {Code(D, 13)};
  layout.stock = {Code(S, 1), Code(H, 1)};
  scene.Arrange(layout);
  engine::DrawList list;
  const engine::Vec2 start = scene.PixelOfCard(Code(S, 13));
  scene.driver.Down(start);
  long step = 0;
  // The finger circles 120 px around the press point: every frame moves the run.
  for (auto _ : state) {
    const float angle = static_cast<float>(++step) * 0.1f;
    scene.driver.Move({start.x + 120 * std::cos(angle), start.y + 120 * std::sin(angle)});
    Draw(scene, list);
  }
  scene.driver.Up(start);
}
BENCHMARK(BM_DragRun)->Unit(benchmark::kMicrosecond);

// Kings and queens on the tableau, everything else face up in the stock.
Layout AutoPlayLayout() {
  Layout layout;
  for (int suit = 1; suit <= 4; ++suit) {
    layout.play[suit - 1] = {Code(suit, 13)};
    for (int rank = 1; rank <= 11; ++rank) layout.stock.push_back(Code(suit, rank));
  }
  layout.play[4] = {Code(S, 12), Code(H, 12)};
  layout.play[5] = {Code(C, 12)};
  layout.play[6] = {Code(D, 12)};
  return layout;
}

void BM_AutoComplete(benchmark::State& state) {
  TableScene scene;
  engine::DrawList list;
  auto begin = [&] {
    scene.Arrange(AutoPlayLayout());
    scene.game->BtnAutoPlay();
  };
  begin();
  long games = 0;
  for (auto _ : state) {
    if (scene.game->isWin) {
      state.PauseTiming();
      ++games;
      begin();
      state.ResumeTiming();
    }
    scene.harness.RunFrame();
    Draw(scene, list);
  }
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_AutoComplete)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
