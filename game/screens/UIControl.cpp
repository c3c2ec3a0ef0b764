/*
 * Ties the scene's shared state to the stored settings and to the hosts through which other code
 * reaches it. Awake settles the screen matching, publishes the controller and subscribes to engine
 * events; Start then applies the stored switches and the new-day check, and OnDestroy takes the
 * registrations of Awake back. Screens, layers and background are held as references that may be
 * empty, so the methods test them and do nothing for a missing one. Settings are read again at
 * each call instead of being cached here.
 */
#include "game/screens/UIControl.h"

#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/framework/TermText.h"
#include "game/player/DataSetting.h"
#include "game/player/Language.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/themes/UISpritePool.h"
#include "game/themes/UITheme.h"

// A height of zero or less counts as not narrow, which also avoids the division by zero. The casts
// matter: 1080 by 2400 gives 0.45, while integer division would give 0 for every portrait size, a
// 1536 by 2048 tablet (0.75) included.
bool UIControl::IsMatchWidth(int pixelWidth, int pixelHeight) {
  if (pixelHeight <= 0) return false;
  return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) < Define::MatchWidthRatio;
}

UIGame* UIControl::GameScreen() {
  const UIControl* control = gUIControl.Get();
  return control ? control->uiGame.Get() : nullptr;
}

void UIControl::PlayAudio(const std::string& clipname) {
  DataSetting* setting = DataSetting::Instance();
  if (!setting || !setting->GetGameSound()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clipname);
}

bool UIControl::IsGameScreenShown() const {
  const UIGame* game = uiGame.Get();
  return game && game->IsShow();
}

bool UIControl::TableIsDraw3Card() const {
  const UIGame* game = uiGame.Get();
  return game && game->isDraw3Card;
}

void UIControl::RefreshHandType() {
  if (UIGame* game = uiGame.Get()) game->RefreshHandType();
}

// The UI system gets the language first, then the texts of the layers are set again. Without
// settings the first step is skipped and the texts are still refreshed.
void UIControl::RefreshLanguage() {
  const DataSetting* setting = DataSetting::Instance();
  if (engine::UiSystem* ui = engine::UiSystem::For(*engine()); ui && setting)
    ui->SetLanguage(std::string(LanguageCode(setting->GetLanguageIndex())));
  for (const engine::Ref<engine::Node>& layer : {canvas, canvasFloat, canvasAd})
    if (engine::Node* root = layer.Get()) TermText::RetextAll(*root);
  if (UIGame* game = uiGame.Get()) game->RefreshModeText();
  if (UITheme* theme = uiTheme.Get()) theme->RefreshTexts();
}

std::string UIControl::TextByKey(const std::string& key) const {
  const DataSetting* setting = DataSetting::Instance();
  return setting ? setting->GetTextByKey(key) : std::string();
}

void UIControl::Awake() {
  if (engine::UiSystem* ui = engine::UiSystem::For(*engine())) {
    const int width = ui->scaler().pixelWidth();
    const int height = ui->scaler().pixelHeight();
    isMatchWidth = IsMatchWidth(width, height);
    // Every layer shares the one scaler, so matching it once covers all three. Configuring
    // resets the safe area, which the platform may already have reported.
    const engine::PixelRect safeArea = ui->scaler().safeAreaPixels();
    ui->Configure(width, height, isMatchWidth ? engine::ScreenMatch::Width : engine::ScreenMatch::Height);
    ui->SetSafeArea(safeArea);
  }
  gUIControl = this;
  DialogHost::Install(engine::Ref<DialogHost>(this));
  SeavaleHost::Install(engine::Ref<SeavaleHost>(this));
  engine()->SetTargetFrameRate(60);
  // The callbacks capture a reference instead of a bare this, so a call that arrives after the
  // controller is gone finds null and does nothing.
  engine::Ref<UIControl> self(this);
  if (engine::UiSystem* ui = engine::UiSystem::For(*engine())) {
    screenToken_ = ui->onScreenChanged.Add([self] {
      if (UIControl* control = self.Get()) control->OnScreenChanged();
    });
  }
  pauseToken_ = engine()->onApplicationPause.Add([self](bool paused) {
    if (UIControl* control = self.Get()) control->OnApplicationPause(paused);
  });
}

void UIControl::Start() {
  UIControlHooks& hooks = UIControlHooks::Current();
  if (hooks.setBannerStateCallback) {
    engine::Ref<UIControl> self(this);
    hooks.setBannerStateCallback([self](bool shown) {
      if (UIControl* control = self.Get()) control->SetBannerShown(shown);
    });
  }
  // These two run before the settings test because they cope with missing settings themselves.
  // With settings present, SetGameSound and SetGameMusic each call SetAdMute again, so the mute
  // hook can run three times during start-up and has to bear repetition.
  SetAdMute();
  CheckNewDay();
  DataSetting* setting = DataSetting::Instance();
  if (!setting) return;
  SetGameSound(setting->GetGameSound());
  SetGameMusic(setting->GetGameMusic());
}

// A token of 0 means nothing was subscribed. The static reference and the hosts are cleared only
// while they still point at this controller, so one that has already taken over keeps its place.
void UIControl::OnDestroy() {
  if (pauseToken_) engine()->onApplicationPause.Remove(pauseToken_);
  if (engine::UiSystem* ui = engine::UiSystem::For(*engine()); ui && screenToken_)
    ui->onScreenChanged.Remove(screenToken_);
  screenToken_ = 0;
  pauseToken_ = 0;
  if (gUIControl.Get() == this) gUIControl.Reset();
  if (DialogHost::Current() == this) DialogHost::Install(nullptr);
  if (SeavaleHost::Current() == this) SeavaleHost::Install(nullptr);
}

void UIControl::OnScreenChanged() {
  engine::UiSystem* ui = engine::UiSystem::For(*engine());
  if (!ui) return;
  isMatchWidth = IsMatchWidth(ui->scaler().pixelWidth(), ui->scaler().pixelHeight());
  // Views not fitted yet fit themselves when first shown.
  for (const engine::Ref<engine::Node>& layer : {canvas, canvasFloat, canvasAd}) {
    if (engine::Node* node = layer.Get())
      for (QBView* view : node->GetComponentsInChildren<QBView>(true))
        if (view->isAdaptive) view->FitToScreen();
  }
}

void UIControl::ShowTipGame(bool playAni) { OpenDialog(uiTipGame, playAni); }

// SetAdMute goes by the stored settings and not by isOn, so a changed switch has to be stored
// before this call for the ads to follow it.
void UIControl::SetGameSound(bool isOn) {
  if (engine::Node* source = mAudioSound.Get()) source->SetActive(isOn);
  // The effects all play through the one platform player, so it is the source's switch.
  if (engine::SoundPlayer* player = SoundManager::Player()) player->SetMuted(!isOn);
  SetAdMute();
}

void UIControl::SetGameMusic(bool isOn) {
  if (engine::Node* source = mAudioMusicNormal.Get()) source->SetActive(isOn);
  SetAdMute();
}

void UIControl::SetBannerShown(bool shown) {
  if (engine::Node* node = bannerBottomBgGo.Get()) node->SetActive(shown);
  const float inset = shown ? kBannerStripHeight : 0;
  engine::Node* main = canvas.Get();
  if (!main) return;
  // The screens of the main layer; the background behind them stays full screen.
  for (const auto& child : main->children()) {
    // Only direct children that carry a view are moved. The call replaces all their edge offsets:
    // bottom 100 with a banner and 0 without, the other three 0.
    if (!child->GetComponent<QBView>()) continue;
    if (auto* rect = child->GetComponent<engine::RectTransform>()) rect->SetOffsets({0, inset}, {0, 0});
  }
}

void UIControl::SetAdMute() {
  DataSetting* setting = DataSetting::Instance();
  if (!setting || !setting->IsAdMute()) return;
  engine::Log::Info("SetAdMute!!");
  if (UIControlHooks::Current().setAdMute) UIControlHooks::Current().setAdMute();
}

// The old background and both references go before anything is checked, so after an early return
// the table has no background and no reference to a destroyed node remains.
void UIControl::SetBg() {
  if (engine::Node* old = bg.Get()) old->Destroy();
  bg.Reset();
  mSeavaleObject.Reset();
  engine::Node* parent = bgParent.Get();
  DataSetting* setting = DataSetting::Instance();
  UISpritePool* pool = UISpritePool::Instance();
  if (!parent || !setting || !pool) {
    engine::Log::Warning("UIControl.SetBg: no background parent; the table keeps no background");
    return;
  }
  // The stored index counts from 0 and the pool from 1: stored 0 asks for background 1.
  engine::Node* created = pool->getBgByIndex(parent, setting->GetBgIndex() + 1);
  if (!created) return;
  bg = created;
  // A background without such a node leaves the reference null, and SetSeavaleObjectActive then
  // has no effect.
  mSeavaleObject = created->Find("SeavaleObject");
}

void UIControl::SetBgActive(bool isactive) {
  if (engine::Node* current = bg.Get()) current->SetActive(isactive);
}

void UIControl::SetSeavaleObjectActive(bool isactive) {
  if (engine::Node* decoration = mSeavaleObject.Get()) decoration->SetActive(isactive);
}

void UIControl::CheckNewDay() {
  UIControlHooks& hooks = UIControlHooks::Current();
  if (!hooks.storedDayMonth) {
    engine::Log::Info("UIControl: no player profile yet; the new-day check is skipped");
    return;
  }
  const std::optional<UIControlHooks::DayMonth> stored = hooks.storedDayMonth();
  engine::Clock* clock = engine::Services::Current().clock;
  if (!stored || !clock) {
    engine::Log::Warning("UIControl: the profile's day or the clock is missing; the new-day check is skipped");
    return;
  }
  const engine::DateTime today = clock->Now();
  // The year is not compared: a launch on the same day one year later is not a new day.
  if (stored->day == today.day && stored->month == today.month) return;
  isNewDay = true;
  // The order of the list is the order of the calls. The list holds copies, so a step that
  // replaces a hook does not change this pass.
  for (const auto& step :
       {hooks.dailyCheckAndAddMonth, hooks.dailyUnlockDay, hooks.fishResetAllRewardTime, hooks.userSetDailyTime})
    if (step) step();
}

void UIControl::OnApplicationPause(bool pause) {
  if (!pause) return;
  UIGame* game = uiGame.Get();
  // Only a deal the player is still playing is saved: one that is won or being finished by
  // auto-play is left alone, and so is a screen that has no rule object yet.
  if (!game || !game->isPlayingGame || game->isAutoPlay || game->isWin || !game->solitaireRule) return;
  game->solitaireRule->SaveCardList();
}
