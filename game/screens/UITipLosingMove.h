#pragma once

#include <functional>

#include "game/framework/UIFloatDialog.h"

// Asks before a move that makes a winnable deal unwinnable. Its close buttons (the corner cross
// and "Cancel") leave the table as it is; "Play it" makes the move.
class UITipLosingMove : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipLosingMove";

  // The move held back, made by BtnPlay.
  std::function<void()> play;

  static void RegisterTemplate();
  void BtnPlay();

 protected:
  void Awake() override;
};
