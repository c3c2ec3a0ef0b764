#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/framework/DialogHost.h"
#include "game/aquarium/SeavaleHost.h"
#include "game/framework/UIDialog.h"
#include "game/solitaire/Define.h"
#include "game/themes/ThemeHost.h"

class UIGame;
class UISeavale;
class UIDaily;
class UITheme;
class UILoadingScene;
class UITipGame;
class UITipWin;
class UITipScore;
class UITipStatistics;
class UITipStatisticsSure;
class UITipRate;
class UITipDailyLogin;
class UITipOption;
class UITipLanguage;
class UITipChest;
class UITipSeavaleConfirm;
class UITipFishSelect;
class UITipUpgrade;
class UITipSeavaleGuide;
class UITipFishUnlock;
class UITipDailyGuide;
class UITipAddProp;
class UITipVideoAddCoins;
class UITipVideoAddHints;
class UITipVideoOpen;
class UITipVideoUnavailable;
class UITipGetGift;
class UITipGetCoins;

// The scene's root controller: fits the layout to the screen, holds the values every screen
// shares (mode of the current deal, screen matching, new-day flag), the three layers, the
// background and the permanent screens; runs the start-up checks, opens the pop-up dialogs,
// swaps the table background and saves the game in progress when the app is sent away.
class UIControl : public engine::Component, public DialogHost, public ThemeHost, public SeavaleHost {
 public:
  static inline engine::Ref<UIControl> gUIControl;

  Define::GameMode gameMode = Define::GameMode::normal;
  int currentDailyLevel = 0;
  bool isMatchWidth = false;
  bool isNewDay = false;

  // Scene wiring, set when the scene is built and never changed.
  engine::Ref<engine::Node> canvas;            // main layer: permanent screens and the loading view
  engine::Ref<engine::Node> canvasFloat;       // pop-up layer: every dialog of the openers
  engine::Ref<engine::Node> canvasAd;          // the ad and platform layer's own dialogs
  engine::Ref<engine::Node> bannerBottomBgGo;  // strip behind the bottom banner, shown with it
  // Design units the strip behind the bottom banner takes; the screens keep clear of it.
  static constexpr float kBannerStripHeight = 100;
  engine::Ref<engine::Node> bgParent;           // the current background is created under it
  engine::Ref<engine::Node> mAudioSound;        // effects source, active while sound is on
  engine::Ref<engine::Node> mAudioMusicNormal;  // music source, active while music is on
  engine::Ref<UIGame> uiGame;
  engine::Ref<UISeavale> uiSeavale;
  engine::Ref<UIDaily> uiDaily;
  engine::Ref<UITheme> uiTheme;
  engine::Ref<UILoadingScene> uiLoading;

  // Live pop-up dialogs, null while closed (a closed dialog destroys itself).
  engine::Ref<UITipGame> uiTipGame;
  engine::Ref<UITipWin> uiTipWin;
  engine::Ref<UITipScore> uiTipScore;
  engine::Ref<UITipStatistics> uiTipStatistics;
  engine::Ref<UITipStatisticsSure> uiTipStatisticsSure;
  engine::Ref<UITipRate> uiTipRate;
  engine::Ref<UITipDailyLogin> uiTipDailyLogin;
  engine::Ref<UITipOption> uiTipOption;
  engine::Ref<UITipLanguage> uiTipLanguage;
  engine::Ref<UITipChest> uiTipChest;
  engine::Ref<UITipSeavaleConfirm> uiTipSeavaleConfirm;
  engine::Ref<UITipFishSelect> uiTipFishSelect;
  engine::Ref<UITipUpgrade> uiTipUpgrade;
  engine::Ref<UITipSeavaleGuide> uiTipSeavaleGuide;
  engine::Ref<UITipFishUnlock> uiTipFishUnlock;
  engine::Ref<UITipDailyGuide> uiTipDailyGuide;
  engine::Ref<UITipAddProp> uiTipAddProp;
  engine::Ref<UITipVideoAddCoins> uiTipVideoAddCoins;
  engine::Ref<UITipVideoAddHints> uiTipVideoAddHints;
  engine::Ref<UITipVideoOpen> uiTipVideoOpen;
  engine::Ref<UITipVideoUnavailable> uiTipVideoUnavailable;
  engine::Ref<UITipGetGift> uiTipGetGift;
  engine::Ref<UITipGetCoins> uiTipGetCoins;

  engine::Ref<engine::Node> mSeavaleObject;  // aquarium decoration of the current background
  engine::Ref<engine::Node> bg;              // current background, null before the first SetBg

  // The game screen of the root controller; null before the scene has one.
  static UIGame* GameScreen();
  // Plays a sound effect when the stored sound switch is on; every game sound goes through here.
  static void PlayAudio(const std::string& clipname);
  // Whether a screen of this size is narrower than 9:16 and so matches its width.
  static bool IsMatchWidth(int pixelWidth, int pixelHeight);

  // The background's aquarium decoration, or null.
  engine::Node* GetSeavaleObject() const { return mSeavaleObject.Get(); }

  // Turns the effects source on or off, then SetAdMute.
  void SetGameSound(bool isOn) override;
  // Turns the music source on or off, then SetAdMute.
  void SetGameMusic(bool isOn) override;
  // Mutes ads when the settings say so (sound or music off); never un-mutes.
  void SetAdMute();
  // A banner came on screen or went: the strip behind it follows, and the screens' bottom edge
  // moves above it, so the table's bottom bar is never under the ad.
  void SetBannerShown(bool shown);
  // Replaces the table background with the stored one (index + 1) under bgParent.
  void SetBg();
  // Shows or hides the current background; nothing before the first SetBg.
  void SetBgActive(bool isactive);
  // The new-day check: compares the profile's stored day and month with today's.
  void CheckNewDay();
  // The app went to the background (true) or came back: a game in play is saved when sent away.
  void OnApplicationPause(bool pause);

  // Opens the game menu unless it is open.
  void ShowTipGame(bool playAni);

  // The openers of the other pop-ups. Those of the screens' own dialogs are defined in the
  // dialog's source file (ShowTipWin in UITipWin.cpp), those of the player's and the ad
  // layer's dialogs in DialogOpeners.cpp; the controller's header knows no dialog.
  // The win dialog: the count-ups of the deal just won and the fish progress.
  void ShowTipWin(bool playAni) override;
  // The score board: the seven best scores per draw mode.
  void ShowTipScore(bool playAni) override;
  // The statistics of both draw modes.
  void ShowTipStatistics(bool playAni) override;
  // The options: sound, music, draw mode, hand, notifications; roads to language, statistics, scores.
  void ShowTipOption(bool playAni);
  // The interface language.
  void ShowTipLanguage(bool playAni) override;
  // The reset confirmation: of the statistics when isStatistics, else of the score board.
  void ShowTipStatisticsSure(bool isStatistics, bool playAni) override;
  // The five-star rate prompt; the win dialog follows it.
  void ShowTipRate(bool playAni);
  // The daily login gift of the seven-day cycle.
  void ShowTipDailyLogin(bool playAni);
  // The month's reward chest: pick one of three, take its wands and coins, or twice as many
  // after a rewarded video; onRewardTaken runs once the prize is paid.
  void ShowTipChest(bool isgame, bool playAni, std::function<void()> onRewardTaken) override;
  // The daily challenge's guide pages.
  void ShowTipDailyGuide(bool playAni) override;
  // The offers (defined in their dialogs' files). The wand shop, when no wand is left.
  void ShowTipAddProp(bool playAni);
  // Watch a video for coins: after a failed wand purchase, from the aquarium's coins.
  void ShowTipVideoAddCoins(bool playAni) override;
  // Watch a video for a gift (no caller in the game yet).
  void ShowTipVideoAddHints(bool playAni);
  // The notices while a video starts and when none is ready.
  void ShowTipVideoOpen(bool playAni);
  // The video notice saying that a video ended without its reward (opened again when closed).
  void ShowTipVideoNoReward();
  void ShowTipVideoUnavailable(bool playAni);
  // The gift dialog, which pays reward coins at once; a second gift while it is up is paid into it.
  void ShowTipGetGift(bool playAni, int reward);
  // Where coins come from (no caller in the game yet).
  void ShowTipGetCoins(bool playAni);
  // After a watched video: the video notice closes at once and the gift dialog pays 30 coins.
  void ShowGetGiftAds();
  // The aquarium's dialogs (SeavaleHost), defined in DialogOpeners.cpp: the fish dialog (buy,
  // sell, or go and play for a locked species), the upgrades, the unlock announcement, the
  // guide and the first win's invitation.
  void ShowTipFishSelect(int fishlevel, bool islock, bool issale, int costnum,
                         std::shared_ptr<DataFishStateSave> fishstate, bool playAni) override;
  void ShowTipUpgrade(bool playAni) override;
  void ShowTipFishUnlock(int fishlevel, bool playAni) override;
  void ShowTipSeavaleGuide(bool playAni) override;
  void ShowTipSeavaleConfirm(bool playAni) override;
  void JumpToSeavale() override;
  UISeavale* SeavaleScreen() const override { return uiSeavale.Get(); }
  int TableBgIndex() const override;
  void SetTableBgActive(bool isactive) override { SetBgActive(isactive); }
  void SetTableSeavaleObjectActive(bool isactive) override { SetSeavaleObjectActive(isactive); }
  // After a reset of stored results: re-fills the statistics dialog (isStatistics) or the
  // score board when that one is open; otherwise nothing.
  void RefreshAfterResetData(bool isStatistics) override;

  // The table as the options dialog sees it.
  bool IsGameScreenShown() const override;
  bool TableIsDraw3Card() const override;
  void RefreshHandType() override;
  // The UI's language (fonts, shaping, direction) follows the settings, every TermText of the
  // three layers is re-texted and the game screen's mode title and notices are set again.
  void RefreshLanguage() override;

  // The view framework's sounds and terms: PlayAudio, and the settings' translation.
  void PlayEffect(const std::string& clipname) override { PlayAudio(clipname); }
  std::string TextByKey(const std::string& key) const override;

  // The theme screen's view of the settings and the table (defined in UIControlThemes.cpp).
  int UseIndex(ThemeKind kind) const override;
  bool IsUnlocked(ThemeKind kind, int index) const override;
  void SetUseIndex(ThemeKind kind, int index) override;
  void ApplyToTable(ThemeKind kind) override;
  void SetSeavaleObjectActive(bool isactive) override;
  void SetFishBehindTable(bool active) override;

  // The opener every dialog shares: nothing while the dialog in ref is open; otherwise creates
  // it from "Prefabs/<class name>" under the pop-up layer, stores it in ref and shows it.
  // before runs ahead of Show, after right behind it, in the same frame.
  template <class T, class Before = std::nullptr_t, class After = std::nullptr_t>
  T* OpenDialog(engine::Ref<T>& ref, bool playAni, Before before = nullptr, After after = nullptr);

 protected:
  // Screen matching, the static reference and the frame rate, before anything else runs.
  void Awake() override;
  // The start-up checks of the first frame: banner callback, ad mute, new day, sound switches.
  void Start() override;
  void OnDestroy() override;

 private:
  // The window took a new size: the match rule follows its shape and the views fit again.
  void OnScreenChanged();

  int pauseToken_ = 0;
  int screenToken_ = 0;
};

template <class T, class Before, class After>
T* UIControl::OpenDialog(engine::Ref<T>& ref, bool playAni, Before before, After after) {
  if (ref.Get()) return nullptr;
  T* dialog = UIDialog::Create<T>(canvasFloat.Get());
  if (!dialog) return nullptr;
  ref = dialog;
  if constexpr (!std::is_same_v<Before, std::nullptr_t>) before(*dialog);
  dialog->Show(playAni);
  if constexpr (!std::is_same_v<After, std::nullptr_t>) after(*dialog);
  return dialog;
}
