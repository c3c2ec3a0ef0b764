#pragma once

#include "game/framework/UIFloatDialog.h"

// The notice while a rewarded video starts; the gift dialog closes it when the video pays, and
// it says so when the video ends without its reward.
class UITipVideoOpen : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipVideoOpen";
  static void RegisterTemplate();
  // The video closed early or failed: nothing is paid, and the notice tells the player.
  void SayNoReward();
};
