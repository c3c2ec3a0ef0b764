#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

// The root controller as the view framework and the dialogs below the screens see it: the
// click and effect sounds, translated terms, and the openers those dialogs call. The root
// controller fills it and installs itself when it is created; with none installed sounds
// are silent and terms show their fallback.
class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // The installed host, or null.
  static DialogHost* Current() { return current_.Get(); }
  static void Install(engine::Ref<DialogHost> host) { current_ = std::move(host); }

  // A sound effect by name, subject to the player's sound switch.
  virtual void PlayEffect(const std::string& clipname) = 0;
  // The term in the player's language; the key itself when it has no translation.
  virtual std::string TextByKey(const std::string& key) const = 0;

  // The sound and music switches taken into the scene's sources; ads re-check their muting.
  virtual void SetGameSound(bool isOn) = 0;
  virtual void SetGameMusic(bool isOn) = 0;

  // The table as the options see it: whether the game screen is shown, the draw mode of the
  // deal on it, and laying its piles out again for the stored hand.
  virtual bool IsGameScreenShown() const = 0;
  virtual bool TableIsDraw3Card() const = 0;
  virtual void RefreshHandType() = 0;
  // After a language change: every open and kept view shows its texts in the new language.
  virtual void RefreshLanguage() = 0;

  // Openers and refreshes the player's and the ad layer's dialogs call.
  virtual void ShowTipWin(bool playAni) = 0;
  virtual void ShowTipScore(bool playAni) = 0;
  virtual void ShowTipStatistics(bool playAni) = 0;
  virtual void ShowTipLanguage(bool playAni) = 0;
  virtual void ShowTipStatisticsSure(bool isStatistics, bool playAni) = 0;
  virtual void RefreshAfterResetData(bool isStatistics) = 0;
  // The month's reward chest. isgame is kept by the chest and changes nothing in it;
  // onRewardTaken (may be empty) runs once, when the prize has been paid.
  virtual void ShowTipChest(bool isgame, bool playAni, std::function<void()> onRewardTaken) = 0;
  // The daily challenge's guide pages.
  virtual void ShowTipDailyGuide(bool playAni) = 0;
  // The video coin offer (the aquarium's coin button and upgrades).
  virtual void ShowTipVideoAddCoins(bool playAni) = 0;

 private:
  static inline engine::Ref<DialogHost> current_;
};
