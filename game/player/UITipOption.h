#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
class Text;
class Toggle;
}  // namespace engine

class DialogHost;

// The options dialog: sound, music, draw mode, hand and notification switches, the solver's
// switches under their own heading, the flag of the current language, and the roads to the
// language, statistics and score dialogs.
class UITipOption : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipOption";

  // The switches' places in isFirstTime.
  enum SwitchIndex { kSound, kMusic, kCardNum, kHandType, kNotification, kSwitchCount };

  // The draw-mode notice: where it starts and how it rises, fades in, waits and fades out.
  static constexpr float NoticeStartY = 50, NoticeEndY = 150, NoticeRiseSeconds = 1.5f;
  static constexpr float NoticeFadeSeconds = 0.2f, NoticeHoldSeconds = 1.1f;

  // Any of the switches may be missing from the template.
  engine::Ref<engine::Toggle> ToggleMusic, ToggleSound, ToggleCardNum, ToggleHandType, ToggleNotification;
  // True while a switch is being set to its stored value: its handler then plays no sound and
  // takes no action on the table.
  std::array<bool, kSwitchCount> isFirstTime{};
  // The floating notice that the new draw mode applies from the next deal.
  engine::Ref<engine::Text> mTextCard;
  // One flag picture per language value; the current language's is shown.
  std::vector<engine::Ref<engine::Node>> mFlag;
  bool isShowingAni = false;

  // Registers "Prefabs/UITipOption".
  static void RegisterTemplate();

  void ClickToggleSound(bool isOn);
  void ClickToggleMusic(bool isOn);
  void ClickToggleCardNum(bool isOn);
  void ClickToggleHandType(bool isOn);
  void ClickToggleNotification(bool isOn);

  // Each closes this dialog and opens its dialog on the game screen.
  void BtnShowLanguage();
  void BtnShowStatistics();
  void BtnShowScore();
  // Sharing is not offered on this platform: nothing happens (the button is hidden).
  void BtnShare();

  // Rises and fades the draw-mode notice in and out.
  void ShowAnimationTextCard();

 protected:
  // Wires the buttons and sets every switch silently to its stored value.
  void Awake() override;
  // Shows the flag of the current language.
  void BeforeShow() override;

 private:
  // The click sound of a switch's handler, unless it is being set up or sound is now off
  // (kSwitchCount for a solver switch, which is never set up through its handler).
  void PlayClick(SwitchIndex index) const;
  // The solver's switches: stored values, then their handlers.
  void WireSolverSwitches(engine::Node& panel);
  // Closes with animation; then opens runs on the game screen.
  void CloseThenOpen(void (DialogHost::*open)(bool));
};
