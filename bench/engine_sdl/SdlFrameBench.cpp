// Cost of the SDL backend on the CPU: a 1080 x 1920 frame of 60 cards and 20 texts through
// SDL's software renderer (no display needed), the idle frame that draws nothing, a drag frame,
// and the first-time work: SVG rasterisation and text shaping.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSceneRenderer.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/sdl/TextShaper.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "bench/engine_sdl/SoftwareBackend.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
const char* kSuits[] = {"Spades", "Heart", "Clubs", "Diamonds"};

std::string Card(int i) {
  int rank = 11 + i % 3;
  return std::string("Theme/CardFront_01/") + kSuits[(i / 3) % 4] + "_" + std::to_string(rank);
}

// A software renderer on an offscreen surface of the benchmark's size.
struct Backend : bench::SoftwareBackend {
  Backend() : SoftwareBackend(kWidth, kHeight) {}
};

DrawList TableList() {
  DrawList list;
  DrawCommand bg;
  bg.sprite.sprite = "Img/Bg01";
  bg.sprite.dest = {0, 0, kWidth, kHeight};
  list.commands.push_back(bg);
  for (int i = 0; i < 60; ++i) {
    DrawCommand c;
    c.sprite.sprite = Card(i);
    c.sprite.dest = {float(20 + (i % 7) * 150), float(200 + (i / 7) * 120), 140, 196};
    list.commands.push_back(c);
  }
  const char* words[] = {"Score",   "Moves",  "Time 02:15", "Français", "Русский",
                         "العربية", "日本語", "한국어",     "简体中文", "繁體中文"};
  for (int i = 0; i < 20; ++i) {
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text.runs = {{words[i % 10], Color::White()}};
    t.text.box = {float((i % 4) * 260), float(1500 + (i / 4) * 70), 250, 60};
    t.text.fontPixels = 40;
    t.text.hasOutline = i % 2 == 0;
    list.commands.push_back(t);
  }
  return list;
}

// Warm full repaint: everything rasterised once, then drawing every command and presenting.
void BM_Frame60Sprites20Texts(benchmark::State& state) {
  LogCapture quiet;
  Backend backend;
  DrawList list = TableList();
  backend.renderer->Draw(list);
  for (auto _ : state) {
    backend.renderer->Invalidate();
    backend.renderer->Draw(list);
    SDL_RenderPresent(backend.sdl);
  }
  state.counters["rasterisations"] = double(backend.renderer->rasterisations());
}
BENCHMARK(BM_Frame60Sprites20Texts)->Unit(benchmark::kMillisecond);

// What SDL itself costs for a frame of this size: clear and present, nothing drawn.
void BM_BareClearPresent(benchmark::State& state) {
  Backend backend;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(backend.sdl, 20, 80, 140, 255);
    SDL_RenderClear(backend.sdl);
    SDL_RenderPresent(backend.sdl);
  }
}
BENCHMARK(BM_BareClearPresent)->Unit(benchmark::kMillisecond);

// The first frame of a screen: every texture made from scratch.
void BM_FirstFrame60Sprites20Texts(benchmark::State& state) {
  LogCapture quiet;
  Backend backend;
  DrawList list = TableList();
  for (auto _ : state) {
    // Until the first frame is drawn; the sharp background that follows is not waited for.
    state.PauseTiming();
    backend.renderer->WaitForUpgrades();
    backend.renderer->spriteCache().Clear();
    backend.renderer->textCache().Clear();
    state.ResumeTiming();
    backend.renderer->Draw(list);
  }
  backend.renderer->WaitForUpgrades();
}
BENCHMARK(BM_FirstFrame60Sprites20Texts)->Unit(benchmark::kMillisecond)->UseRealTime();

// A dialog popping in over 15 frames (scale 0.3 to 1 with an overshoot), then the frame that
// settles it: a sliced panel, a sliced button and two labels. The counters say how many
// pictures one pop-in makes and how much the caches hold after it.
DrawList PopInFrame(float scale) {
  constexpr float kUi = 1.5f;  // 720-unit design on a 1080 px window
  DrawList list;
  auto sliced = [&](const char* sprite, float w, float h, float y, float border, bool topAndBottom) {
    DrawCommand c;
    c.sprite.sprite = sprite;
    const float pw = w * kUi * scale, ph = h * kUi * scale;
    c.sprite.dest = {kWidth / 2.0f - pw / 2, kHeight / 2.0f + y * kUi * scale - ph / 2, pw, ph};
    c.sprite.sliceLeft = c.sprite.sliceRight = border * kUi * scale;
    c.sprite.sourceSliceLeft = c.sprite.sourceSliceRight = border;
    if (topAndBottom) {
      c.sprite.sliceTop = c.sprite.sliceBottom = c.sprite.sliceLeft;
      c.sprite.sourceSliceTop = c.sprite.sourceSliceBottom = border;
    }
    c.sprite.restWidth = w * kUi;
    c.sprite.restHeight = h * kUi;
    list.commands.push_back(c);
  };
  auto label = [&](const char* text, float y, float size) {
    DrawCommand t;
    t.kind = DrawCommand::Kind::Text;
    t.text.runs = {{text, Color::White()}};
    const float w = 400 * kUi * scale, h = 60 * kUi * scale;
    t.text.box = {kWidth / 2.0f - w / 2, kHeight / 2.0f + y * kUi * scale - h / 2, w, h};
    t.text.fontPixels = size * kUi * scale;
    t.text.restFontPixels = size * kUi;
    list.commands.push_back(t);
  };
  sliced("UI/Dialog/Panel", 600, 700, 0, 56, true);
  sliced("UI/Dialog/BtnGreen", 330, 96, -120, 48, false);
  label("Classic", -300, 40);
  label("New Game", -120, 36);
  return list;
}

void BM_DialogPopIn(benchmark::State& state) {
  LogCapture quiet;
  Backend backend;
  std::vector<DrawList> frames;
  for (int i = 1; i <= 15; ++i) {
    const float t = i / 15.0f, u = t - 1;
    frames.push_back(PopInFrame(0.3f + 0.7f * (1 + 2.7f * u * u * u + 1.7f * u * u)));  // out-back
  }
  long made = 0;
  for (auto _ : state) {
    backend.renderer->spriteCache().Clear();
    backend.renderer->textCache().Clear();
    const long before = backend.renderer->rasterisations();
    for (const DrawList& frame : frames) backend.renderer->Draw(frame);
    if (backend.renderer->NeedsSettle()) {
      backend.renderer->Settle();
      backend.renderer->Draw(frames.back());
    }
    made = backend.renderer->rasterisations() - before;
  }
  state.counters["pictures_per_pop_in"] = double(made);
  state.counters["sprite_cache_KiB"] = double(backend.renderer->spriteCache().bytes() >> 10);
  state.counters["text_cache_KiB"] = double(backend.renderer->textCache().bytes() >> 10);
}
BENCHMARK(BM_DialogPopIn)->Unit(benchmark::kMillisecond);

void BM_RasteriseSvg(benchmark::State& state, const char* path, int w, int h) {
  LogCapture quiet;
  SpriteLibrary sprites{SOLITAIRE_ASSETS_DIR};
  const SpriteSource* source = sprites.Find(path);
  if (!source) {
    state.SkipWithError("sprite missing");
    return;
  }
  for (auto _ : state) SDL_FreeSurface(sprites.Rasterise(*source, w, h));
}
BENCHMARK_CAPTURE(BM_RasteriseSvg, background_1080x1920, "Img/Bg01", 1080, 1920)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseSvg, card_165x231, "Theme/CardFront_01/Heart_12", 165, 231)
    ->Unit(benchmark::kMillisecond);

void BM_ShapeText(benchmark::State& state, const char* text, const char* language) {
  LogCapture quiet;
  Backend backend;
  DrawText t;
  t.runs = {{text, Color::White()}};
  t.fontPixels = 40;
  t.language = language;
  for (auto _ : state) {
    ShapedText shaped = backend.shaper->Render(t);
    benchmark::DoNotOptimize(shaped.fill.get());
  }
}
BENCHMARK_CAPTURE(BM_ShapeText, latin, "Bahasa Indonesia", "id")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShapeText, arabic, "العربية", "ar")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShapeText, chinese, "简体中文", "zh-CN")->Unit(benchmark::kMicrosecond);

// A scene of 60 images and 20 texts in the engine, drawn by the SDL scene renderer.
struct Scene {
  Backend backend;
  Engine engine;
  std::unique_ptr<UiSystem> ui = std::make_unique<UiSystem>(engine);
  SdlSceneRenderer* scene = nullptr;
  Node* dragged = nullptr;
  Scene() {
    Engine::SetCurrent(&engine);
    Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
    ui->Configure(kWidth, kHeight);
    auto renderer =
        std::make_unique<SdlSceneRenderer>(*backend.renderer, [this](Engine&, DrawList& l) { ui->BuildDrawList(l); });
    scene = renderer.get();
    engine.SetRenderer(std::move(renderer));
    Node* canvas = ui->CreateCanvas("Bench", 0);
    Node* bg = canvas->AddChild("Bg");
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>()->SetSprite("Img/Bg01");
    for (int i = 0; i < 60; ++i) {
      Node* card = canvas->AddChild("Card");
      auto* rt = card->AddComponent<RectTransform>();
      rt->SetSize({100, 140});
      rt->SetAnchoredPosition({float(-300 + (i % 7) * 100), float(400 - (i / 7) * 80)});
      card->AddComponent<Image>()->SetSprite(Card(i));
      dragged = card;
    }
    for (int i = 0; i < 20; ++i) {
      Node* label = canvas->AddChild("Label");
      auto* rt = label->AddComponent<RectTransform>();
      rt->SetSize({170, 40});
      rt->SetAnchoredPosition({float(-270 + (i % 4) * 180), float(-400 - (i / 4) * 50)});
      auto* text = label->AddComponent<Text>();
      text->SetText("Score " + std::to_string(i * 20));
      text->SetFontSize(28);
    }
    engine.RunFrame(1.0f / 60);
    scene->TakeDrawn();
  }
  ~Scene() {
    std::vector<Node*> top;
    for (const auto& child : engine.root().children()) top.push_back(child.get());
    for (Node* n : top) engine.DestroyImmediate(n);
    Engine::SetCurrent(nullptr);
  }
};

// A resting table: the frame runs, nothing changed, nothing is drawn.
void BM_IdleFrame(benchmark::State& state) {
  LogCapture quiet;
  Scene s;
  for (auto _ : state) s.engine.RunFrame(1.0f / 60);
  state.counters["draws"] = double(s.scene->frameDraws());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// A card follows the finger: the whole frame is laid out, drawn and presented.
void BM_DragFrame(benchmark::State& state) {
  LogCapture quiet;
  Scene s;
  float x = 0;
  for (auto _ : state) {
    x += 1;
    s.dragged->SetLocalPosition({x, 0, 0});
    s.engine.RunFrame(1.0f / 60);
    SDL_RenderPresent(s.backend.sdl);
  }
  state.counters["draws"] = double(s.scene->frameDraws());
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

// The same drag repainting the whole frame, as a renderer without kept pixels must.
void BM_DragFrameFullRepaint(benchmark::State& state) {
  LogCapture quiet;
  Scene s;
  s.backend.renderer->SetPartialRedraw(false);
  float x = 0;
  for (auto _ : state) {
    x += 1;
    s.dragged->SetLocalPosition({x, 0, 0});
    s.engine.RunFrame(1.0f / 60);
    SDL_RenderPresent(s.backend.sdl);
  }
}
BENCHMARK(BM_DragFrameFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
