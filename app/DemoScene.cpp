#include "app/DemoScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/ui/DemoScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Follows the pointer while dragged, in design units.
class DemoDraggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit DemoDraggable(UiSystem& ui) : ui_(ui) {}
  void OnBeginDrag(const PointerEvent&) override {
    // The finger takes over from the slide-in animation.
    engine()->tweens().KillTarget(node(), false);
    node()->SetAsLastSibling();
  }
  void OnDrag(const PointerEvent& e) override {
    const float scale = ui_.scaler().scale();
    Vec3 p = node()->localPosition();
    node()->SetLocalPosition({p.x + e.delta.x / scale, p.y - e.delta.y / scale, p.z});
  }
  void OnEndDrag(const PointerEvent& e) override {
    Vec3 p = node()->localPosition();
    Log::Info("Demo: drag ended at " + std::to_string(int(std::lround(p.x + 360))) + "," +
              std::to_string(int(std::lround(640 - p.y))));
  }

 private:
  UiSystem& ui_;
};

// Places a node by its centre in design units of the 720 x 1280 screen (top-left origin, y
// down), the same units the input script uses.
Node* Place(Node* parent, const char* name, float cx, float cy, float w, float h) {
  Node* node = parent->AddChild(name);
  RectTransform* rt = node->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSize({w, h});
  rt->SetAnchoredPosition({cx - 360, 640 - cy});
  return node;
}

Image* AddImage(Node* node, const char* sprite) {
  Image* image = node->AddComponent<Image>();
  image->SetSprite(sprite);
  return image;
}

Text* AddText(Node* node, std::string text, float size, Color color = Color::White()) {
  Text* t = node->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(size);
  t->SetColor(color);
  return t;
}

}  // namespace

void DemoScene::Build(Engine& engine, UiSystem& ui, SoundPlayer* sound) {
  Node* canvas = ui.CreateCanvas("Demo", 0);
  auto click = [sound] {
    if (sound) sound->Play("se_btnclick");
  };

  Node* bg = canvas->AddChild("Background");
  bg->AddComponent<RectTransform>()->Stretch();
  AddImage(bg, "Img/Bg01");

  // A strip along the top of the safe area, below any notch; the window edge above stays bare.
  const Rect safe = ui.scaler().safeAreaDesign();
  const Vec2 canvasSize = ui.scaler().canvasSize();
  Node* strip = canvas->AddChild("SafeTop");
  RectTransform* stripRect = strip->AddComponent<RectTransform>();
  stripRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  stripRect->SetSize({canvasSize.x, 44});
  stripRect->SetAnchoredPosition({0, safe.y + safe.height - 22});
  AddImage(strip, "")->SetColor(Color::FromRgba(0x00000066));
  AddText(Place(strip, "Label", 360, 640, 680, 40), "safe area", 24, Color::FromRgba(0xFFFFFFCC));

  // Below the test overlay's text area (see the end).
  Node* title = Place(canvas, "Title", 360, 130, 680, 80);
  AddText(title, "Solitaire <color=#FFD54AFF>Demo</color>", 56)->SetOutline(Color::FromRgba(0x1B3A1BFF), 3);

  // A row of cards, each rasterised at the size it is drawn.
  const char* cards[] = {"Theme/CardFront_01/Spades_13", "Theme/CardFront_01/Heart_12",
                         "Theme/CardFront_01/Diamonds_11", "Theme/CardFront_01/Clubs_N", "Theme/CardBack04"};
  for (int i = 0; i < 5; ++i) {
    Node* card = Place(canvas, "Card", 104 + i * 128, 256, 110, 154);
    AddImage(card, cards[i]);
    if (i == 4) card->SetLocalEulerAngles({0, 0, -8});
  }

  // Panel behind the language names: nine-slice keeps its rounded corners.
  Node* panel = Place(canvas, "Languages", 360, 640, 660, 470);
  AddImage(panel, "UI/Dialog/Panel")->SetSliceBorder({40, 40, 40, 40});
  const char* names[][2] = {{"English", "en"},     {"Français", "fr"},    {"Deutsch", "de"},
                            {"Español", "es"},     {"Português", "pt"},   {"Русский", "ru"},
                            {"العربية", "ar"},     {"日本語", "ja"},      {"한국어", "ko"},
                            {"简体中文", "zh-CN"}, {"繁體中文", "zh-TW"}, {"Bahasa Indonesia", "id"}};
  for (int i = 0; i < 12; ++i) {
    const int row = i / 2;
    Node* label = Place(canvas, names[i][1], i % 2 == 0 ? 210 : 510, 460 + row * 66, 290, 56);
    Text* t = AddText(label, names[i][0], 34, Color::FromRgba(0x3A2A1AFF));
    t->SetLanguage(names[i][1]);
  }

  // Button: counts clicks and pulses the coin.
  Node* coin = Place(canvas, "Coin", 120, 960, 90, 90);
  AddImage(coin, "UI/Icon/Coin");
  Node* button = Place(canvas, "Button", 360, 960, 280, 96);
  AddImage(button, "UI/Dialog/BtnGreen");
  Text* buttonLabel = AddText(Place(button, "Label", 360, 640, 260, 80), "Tap me", 40);
  buttonLabel->SetOutline(Color::FromRgba(0x1E5A1EFF), 2);
  auto clicks = std::make_shared<int>(0);
  button->AddComponent<Button>()->onClick.Add([=] {
    click();
    ++*clicks;
    buttonLabel->SetText("Taps: " + std::to_string(*clicks));
    Log::Info("Demo: button clicked " + std::to_string(*clicks));
    coin->SetLocalScale({1, 1, 1});
    Tween::Scale(coin, 1.3f, 0.15f).SetLoops(2, LoopType::Yoyo);
  });

  // Toggle: the "on" picture over the "off" one, shown while on.
  Node* toggleNode = Place(canvas, "Toggle", 600, 960, 120, 64);
  AddImage(toggleNode, "UI/Dialog/ToggleOff");
  Node* onPicture = Place(toggleNode, "On", 360, 640, 120, 64);
  AddImage(onPicture, "UI/Dialog/ToggleOn")->SetRaycastTarget(false);
  Toggle* toggle = toggleNode->AddComponent<Toggle>();
  toggle->SetGraphic(onPicture);
  toggle->SetIsOnWithoutNotify(true);
  toggle->onValueChanged.Add([=](bool on) {
    click();
    Log::Info(std::string("Demo: toggle ") + (on ? "on" : "off"));
  });

  // A radial timer and a bar, showing the fill modes.
  Node* clock = Place(canvas, "Clock", 120, 1090, 90, 90);
  Image* clockImage = AddImage(clock, "UI/Icon/Clock");
  clockImage->SetFillMethod(FillMethod::Radial360);
  clockImage->SetFillOrigin(2);
  clockImage->SetFillAmount(0.7f);
  Node* bar = Place(canvas, "Bar", 400, 1090, 480, 40);
  Image* barImage = AddImage(bar, "UI/Game/BottomBar");
  barImage->SetFillMethod(FillMethod::Horizontal);
  barImage->SetFillAmount(0.6f);

  // A card to drag around; it slides in once at start.
  Node* drag = Place(canvas, "DragCard", 600, 1180, 110, 154);
  AddImage(drag, "Theme/CardFront_01/Heart_13");
  drag->AddComponent<DemoDraggable>(ui);
  Vec3 target = drag->localPosition();
  drag->SetLocalPosition({target.x + 400, target.y, target.z});
  Tween::LocalMove(drag, target, 0.6f).SetEase(Ease::OutBack);

  engine.onBackKey.Add([] { Log::Info("Demo: back pressed"); });

  // The test overlay's text area, drawn over the scene near the window's top edge.
  canvas->AddChild("DemoScript")->AddComponent<DemoScript>();
}
