// Frame cost of the engine loop: a table-sized scene with running tweens and routines, and
// the same scene idle (what a resting table costs every frame before the renderer skips it).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace {

using namespace engine;

// A typical view component: a little per-frame work.
class Spinner : public Component {
 public:
  float angle = 0;
  Routine Blink() {
    for (;;) {
      co_await WaitSeconds{0.25f};
      node()->SetActive(node()->activeSelf());  // no-op toggle: exercises the wait path only
    }
  }

 protected:
  void Update() override { angle += engine()->time().deltaTime; }
};

class Idle : public Component {};

struct Scene {
  Engine engine;
  std::vector<Node*> cards;

  explicit Scene(bool busy) {
    Engine::SetCurrent(&engine);
    Node* table = engine.CreateNode("Table");
    for (int pile = 0; pile < 13; ++pile) {
      Node* p = table->AddChild("Pile" + std::to_string(pile));
      p->AddComponent<Idle>();
      for (int i = 0; i < 15; ++i) {
        Node* card = p->AddChild("Card" + std::to_string(i));
        card->SetLocalPosition({static_cast<float>(i), static_cast<float>(-30 * i), 0});
        if (busy && i % 4 == 0)
          card->AddComponent<Spinner>();
        else
          card->AddComponent<Idle>();
        cards.push_back(card);
      }
    }
    if (busy) {
      for (int i = 0; i < 8; ++i)
        Tween::LocalMove(cards[static_cast<size_t>(i) * 20], {300, 300, 0}, 1000.0f).SetLoops(-1, LoopType::Yoyo);
      int started = 0;
      for (Node* card : cards)
        if (auto* s = card->GetComponent<Spinner>(); s && started < 6) {
          s->StartRoutine(s->Blink());
          ++started;
        }
    }
    engine.RunFrame(1.0f / 60);
  }
  ~Scene() { Engine::SetCurrent(nullptr); }
};

void BM_BusyFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Scene scene(true);
  for (auto _ : state) scene.engine.RunFrame(1.0f / 60);
  state.counters["nodes"] = static_cast<double>(scene.cards.size() + 14);
  state.counters["tweens"] = static_cast<double>(scene.engine.tweens().ActiveCount());
  state.counters["routines"] = static_cast<double>(scene.engine.routines().RunningCount());
}
BENCHMARK(BM_BusyFrame);

void BM_IdleFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Scene scene(false);
  auto& renderer = static_cast<HeadlessRenderer&>(scene.engine.renderer());
  long before = renderer.redraws;
  for (auto _ : state) scene.engine.RunFrame(1.0f / 60);
  state.counters["redraws"] = static_cast<double>(renderer.redraws - before);
}
BENCHMARK(BM_IdleFrame);

// A card drag: one node moved per frame, the rest at rest.
void BM_DragFrame(benchmark::State& state) {
  Log::SetStderr(false);
  Scene scene(false);
  Node* card = scene.cards[42];
  float x = 0;
  for (auto _ : state) {
    x += 1;
    card->SetLocalPosition({x, 0, 0});
    scene.engine.RunFrame(1.0f / 60);
  }
}
BENCHMARK(BM_DragFrame);

}  // namespace

BENCHMARK_MAIN();
