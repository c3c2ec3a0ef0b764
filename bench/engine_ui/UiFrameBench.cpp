// Frame cost of a table-sized UI: 60 sprites and 20 texts under a few containers, with the
// headless renderer. "Moving" changes one card per frame and rebuilds the draw list (a card
// drag); "Idle" runs frames where nothing changes (nothing may be rebuilt), also with the
// emitters a table keeps for its landing effects; "Confetti" keeps about 300 pieces in the air.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Builds the draw list in the render phase when the scene changed, like the SDL renderer.
class DrawListRenderer : public Renderer {
 public:
  void Render(Engine& engine) override {
    // A frame in which nothing marked the engine dirty leaves here, so list keeps its old commands
    // and builds stays put. That is how the idle benchmarks can tell a rebuild from a skipped
    // frame.
    if (!engine.IsDirty()) return;
    if (UiSystem* ui = UiSystem::For(engine)) ui->BuildDrawList(list);
    ++builds;
    // Without this the engine would stay dirty and the next frame would build the list again even
    // though nothing moved.
    engine.ClearDirty();
  }
  DrawList list;
  long builds = 0;
};

struct TableScene {
  // The engine owns the renderer through the unique_ptr; this raw pointer only gives access to
  // builds and list. Member order matters: the renderer must exist before engine takes it, and ui
  // is built on engine and so is destroyed before it.
  DrawListRenderer* renderer = new DrawListRenderer;
  Engine engine{std::unique_ptr<Renderer>(renderer)};
  UiSystem ui{engine};
  DrawList& list = renderer->list;
  Node* moving = nullptr;

  TableScene() {
    Engine::SetCurrent(&engine);
    ui.Configure(1080, 1920);
    Node* canvas = ui.CreateCanvas("Canvas", 0);
    Node* table = canvas->AddChild("Table");
    table->AddComponent<RectTransform>()->Stretch();
    for (int pile = 0; pile < 6; ++pile) {
      Node* slot = table->AddChild("Slot" + std::to_string(pile));
      // Slots stand 120 units apart, from x = -300 for pile 0 to x = 300 for pile 5.
      slot->AddComponent<RectTransform>()->SetAnchoredPosition({-300.0f + 120 * pile, 300});
      for (int card = 0; card < 10; ++card) {
        Node* node = slot->AddChild("Card" + std::to_string(card));
        auto* rt = node->AddComponent<RectTransform>();
        rt->SetSize({100, 140});
        rt->SetAnchoredPosition({0, -40.0f * card});
        node->AddComponent<Image>()->SetSprite("Theme/CardFront_01/Spades_N");
        // Keeps the first card created, Card0 of Slot0.
        if (!moving) moving = node;
      }
    }
    for (int i = 0; i < 20; ++i) {
      Node* node = canvas->AddChild("Label" + std::to_string(i));
      auto* rt = node->AddComponent<RectTransform>();
      rt->SetSize({300, 40});
      rt->SetAnchoredPosition({0, -500.0f + 30 * i});
      auto* text = node->AddComponent<Text>();
      // Odd labels carry a colour tag, so ten of the twenty texts include markup and ten are
      // plain.
      text->SetText(i % 2 ? "Score <color=#FFD700FF>1200</color>" : "Moves 34");
      text->SetFontSize(28);
    }
    // Takes the first build out of the timed loops, which then start from a scene that has already
    // been through a frame.
    Frame();
  }
  ~TableScene() { Engine::SetCurrent(nullptr); }

  void Frame() { engine.RunFrame(1.0f / 60.0f); }
};

void BM_UiFrameMovingCard(benchmark::State& state) {
  TableScene scene;
  float x = 0;
  for (auto _ : state) {
    // Runs 3, 6, ... 201, then back to 0. Two successive values are never equal, so each iteration
    // really moves the card.
    x = x > 200 ? 0 : x + 3;
    scene.moving->SetLocalPosition({x, 0, 0});
    scene.Frame();
    benchmark::DoNotOptimize(scene.list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(scene.list.commands.size());
  // The total includes a build made by the constructor's frame, so one build per iteration reads
  // slightly above 1: 1001 builds over 1000 iterations give 1.001.
  state.counters["builds/frame"] =
      static_cast<double>(scene.renderer->builds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrameMovingCard);

void BM_UiFrameIdle(benchmark::State& state) {
  TableScene scene;
  // Read after construction, so the counter reports only builds made inside the loop.
  const long before = scene.renderer->builds;
  for (auto _ : state) scene.Frame();
  state.counters["builds"] = static_cast<double>(scene.renderer->builds - before);
}
BENCHMARK(BM_UiFrameIdle);

// An emitter on the canvas, still until played.
ParticleSystem* AddEmitter(TableScene& scene, const std::string& name) {
  Node* node = scene.ui.CreateCanvas("Effects", 1)->AddChild(name);
  node->AddComponent<RectTransform>()->SetSize({10, 10});
  auto* system = node->AddComponent<ParticleSystem>();
  ParticleSettings& s = system->settings;
  s.sprites = {"Effects/Win/Confetti_1", "Effects/Win/Confetti_2", "Effects/Win/Confetti_3"};
  // With the 2.5 s lifetime below, 120 pieces a second settle at about 120 * 2.5 = 300 alive,
  // under the maxParticles limit of 400. Raising either value far enough would make the limit set
  // the count instead.
  s.rate = 120;
  s.loop = true;
  s.lifetime = {2.5f, 2.5f};
  s.speed = {200, 900};
  s.gravity = {0, -700};
  s.drag = 1.8f;
  s.spin = {-400, 400};
  s.tumble = {0.6f, 1.8f};
  s.size = {24, 36};
  s.colorOverLife = ParticleSettings::FadeOut(0.85f);
  s.maxParticles = 400;
  return system;
}

void BM_UiFrameIdleWithEmitters(benchmark::State& state) {
  TableScene scene;
  for (int i = 0; i < 16; ++i) AddEmitter(scene, "Emitter" + std::to_string(i));
  // Lets the changes from adding the emitters be drawn before the count is read; otherwise their
  // rebuild would be charged to the idle loop.
  scene.Frame();
  const long before = scene.renderer->builds;
  for (auto _ : state) scene.Frame();
  state.counters["builds"] = static_cast<double>(scene.renderer->builds - before);
}
BENCHMARK(BM_UiFrameIdleWithEmitters);

void BM_UiFrameConfetti(benchmark::State& state) {
  TableScene scene;
  ParticleSystem* confetti = AddEmitter(scene, "Confetti");
  confetti->Play();
  // 180 frames at 1/60 s are 3 s, longer than the 2.5 s lifetime, so the earliest pieces have
  // already expired and new ones replace them at the same rate.
  for (int frame = 0; frame < 180; ++frame) scene.Frame();  // up to a steady count
  for (auto _ : state) {
    scene.Frame();
    benchmark::DoNotOptimize(scene.list.commands.data());
  }
  state.counters["pieces"] = static_cast<double>(confetti->particles().size());
  state.counters["commands"] = static_cast<double>(scene.list.commands.size());
}
BENCHMARK(BM_UiFrameConfetti);

void BM_UiBuildDrawListOnly(benchmark::State& state) {
  TableScene scene;
  for (auto _ : state) {
    // Calls the builder directly, past the renderer's dirty check, so each iteration pays for a
    // full build and for no other engine work.
    scene.ui.BuildDrawList(scene.list);
    benchmark::DoNotOptimize(scene.list.commands.data());
  }
}
BENCHMARK(BM_UiBuildDrawListOnly);

void BM_UiHitTest(benchmark::State& state) {
  TableScene scene;
  // x = 540 is the middle of the 1080 width set in Configure. Passing the result to DoNotOptimize
  // keeps the compiler from dropping the call.
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.HitTest({540, 700}));
}
BENCHMARK(BM_UiHitTest);

}  // namespace

BENCHMARK_MAIN();
