/*
 * Builds the loading view and runs the start-up as one routine that yields a frame between steps,
 * so the percentage can change while the work goes on. The data holders come first, then the
 * screens are activated one by one, and last the game screen is shown and this view hides itself.
 * The routine reaches the screens through UIControl::gUIControl, which must be set before it
 * starts.
 */
#include "game/screens/UILoadingScene.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/SoundManager.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/daily/UIDaily.h"
#include "game/screens/UIGame.h"
#include "game/aquarium/UISeavale.h"
#include "game/themes/UITheme.h"
#include "game/solitaire/DataLevelCsv.h"
#include "game/themes/UISpritePool.h"

namespace ui = engine::ui;

void UILoadingScene::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return ui::Panel("UILoading")
        .Stretch()
        .Child(ui::Image("Bg").Stretch().Tint(engine::Color::FromRgba(0x0b3d2eff)))
        .Child(ui::Image("Logo").Sprite("UI/Loading/Logo").Size(420, 420).Pos(0, 160).PreserveAspect())
        .Child(ui::Text("TextLoading").Label("").FontSize(40).Tint(engine::Color::White()).Size(300, 60).Pos(0, -260))
        .Add<UILoadingScene>();
  });
}

void UILoadingScene::Awake() {
  if (engine::Node* text = node()->Find("TextLoading")) textLoading = text->GetComponent<engine::Text>();
}

void UILoadingScene::Start() { StartRoutine(LoadingSteps()); }

void UILoadingScene::ShowText(const std::string& text) {
  if (engine::Text* label = textLoading.Get()) label->SetText(text);
}

// A null text leaves the label alone: step 12 writes its own percentages, and step 13 keeps the
// last one, 99%.
void UILoadingScene::Step(int step, const char* text) {
  if (text) ShowText(text);
  if (onStep) onStep(step);
}

namespace {

// Activates a screen's view object once so that it builds itself behind the loading view.
void Activate(engine::Component* screen) {
  if (screen && screen->node()) screen->node()->SetActive(true);
}

void Deactivate(engine::Component* screen) {
  if (screen && screen->node()) screen->node()->SetActive(false);
}

}  // namespace

// Hooks that are not set are skipped, but without a root controller the routine ends before step 0
// and the loading view stays up.
engine::Routine UILoadingScene::LoadingSteps() {
  UIControlHooks& hooks = UIControlHooks::Current();
  UIControl* control = UIControl::gUIControl.Get();
  if (!control) {
    engine::Log::Error("UILoadingScene: no root controller in the scene; loading stops");
    co_return;
  }

  Step(0, "10%");
  DataSetting::Instance();
  if (hooks.initAdLogic) {
    // The setting is looked up whenever the callback runs, so it reports the current value; no
    // setting counts as off.
    hooks.initAdLogic(canvasAd.Get(), [] {
      DataSetting* setting = DataSetting::Instance();
      return setting && setting->GetNotification();
    });
  }
  co_await engine::NextFrame{};

  Step(1, "15%");
  co_await engine::NextFrame{};

  Step(2, "20%");
  SoundManager::Instance();
  co_await engine::NextFrame{};

  Step(3, "30%");
  if (hooks.createProfileAndStatistics) hooks.createProfileAndStatistics();
  co_await engine::NextFrame{};

  Step(4, "35%");
  if (hooks.createDailyData) hooks.createDailyData();
  co_await engine::NextFrame{};

  Step(5, "40%");
  if (hooks.createFishData) hooks.createFishData();
  DataLevelCsv::Instance();
  co_await engine::NextFrame{};

  Step(6, "45%");
  if (UISpritePool* pool = UISpritePool::Instance()) pool->LoadSomeImage();
  co_await engine::NextFrame{};

  Step(7, "50%");
  Activate(control->uiSeavale.Get());
  co_await engine::NextFrame{};

  Step(8, "55%");
  Activate(control->uiGame.Get());
  co_await engine::NextFrame{};

  Step(9, "60%");
  Activate(control->uiTheme.Get());
  co_await engine::NextFrame{};

  Step(10, "65%");
  Activate(control->uiDaily.Get());
  co_await engine::NextFrame{};

  Step(11, "75%");
  // Only these two are switched off again; the aquarium and game screens stay active.
  Deactivate(control->uiDaily.Get());
  Deactivate(control->uiTheme.Get());
  if (engine::Node* bgParent = control->bgParent.Get()) bgParent->SetActive(true);
  control->SetBg();
  co_await engine::NextFrame{};

  Step(12, nullptr);
  // Shows 80% to 99%, one value per frame over twenty frames; 100% is never shown.
  for (progress = 80; progress < 100;) {
    ShowText(std::to_string(progress) + "%");
    ++progress;
    co_await engine::EndOfFrame{};
  }

  Step(13, nullptr);
  if (UIGame* game = control->uiGame.Get()) {
    // The callback holds its own reference to the layer instead of this view, and is set before
    // Show so that it is in place when the screen appears.
    engine::Ref<engine::Node> adLayer = canvasAd;
    game->SetAfterShowCallback(Callback<>([adLayer] {
      UIControlHooks& current = UIControlHooks::Current();
      if (current.showUpgradeDialog) current.showUpgradeDialog(adLayer.Get());
    }));
    game->Show(true);
  }
  engine::Log::Info("Load MainScene Complete!");
  // Runs even when there is no game screen to show.
  node()->SetActive(false);
}
