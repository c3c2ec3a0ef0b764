// The table's frame while the winnability watch checks a position, against the same table with
// no check running: a dealt table at 1080x1920 with a card dragged to and fro (every frame
// draws). The check is a hard draw-three deal that keeps the one solver thread busy for the
// whole run.
#include <benchmark/benchmark.h>

#include "engine/render/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "game/solitaire/SolverPosition.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/WinnabilityWatch.h"
#include "tests/game/solitaire/TableScene.h"
#include "tools/levelgen/DealRandom.h"

namespace {

using table_test::TableScene;

void FramesDuringADrag(benchmark::State& state, bool checking) {
  table_test::SceneOptions options;
  options.pixelWidth = 1080;
  options.pixelHeight = 1920;
  TableScene scene(options);
  scene.Deal();
  WinnabilityWatch watch([](const WinnabilityWatch::Report&) {}, [](std::function<void()>) {});
  if (checking) {
    // Stream 1's deal 159 takes draw three far longer than any benchmark run to decide.
    levelgen::DealRandom random(levelgen::DealRandom::StreamSeed(1, 159));
    const levelgen::Deal deal = random.Shuffle();
    levelgen::Position p;
    for (int i = 0; i < levelgen::kTableauPiles; ++i) {
      for (int k = 0; k <= i; ++k) p.tableau[i].push_back(static_cast<uint8_t>(deal.TableauCard(i, k)));
      p.faceDown[i] = static_cast<uint8_t>(i);
    }
    for (int k = levelgen::kCards - 1; k >= levelgen::kTableauCards; --k) p.talon.push_back(deal.cards[k]);
    std::vector<WinnabilityWatch::Job> jobs;
    for (int i = 0; i < 1000; ++i) jobs.push_back({p, true, WinnabilityWatch::CheckSeconds, i});
    watch.Restart(std::move(jobs));
  }
  UICard* card = scene.rule->playSlot[6]->Peek();
  const engine::Vec2 start = scene.PixelOfCard(card->uc);
  scene.driver.Down(start);
  engine::DrawList list;
  int frame = 0;
  for (auto _ : state) {
    const float x = static_cast<float>((frame++ % 60) - 30) * 4.0f;
    scene.driver.Move(engine::Vec2{start.x + x, start.y + 40});
    scene.harness.RunFrame();
    scene.driver.ui().BuildDrawList(list);
    scene.harness.engine().ClearDirty();
  }
  scene.driver.Up(start);
  state.counters["busy"] = checking && watch.Busy();
}

void BM_TableFrameDuringDrag(benchmark::State& state) { FramesDuringADrag(state, false); }
void BM_TableFrameDuringDragWhileChecking(benchmark::State& state) { FramesDuringADrag(state, true); }
BENCHMARK(BM_TableFrameDuringDrag)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_TableFrameDuringDragWhileChecking)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
