#pragma once

#include "game/framework/UIFloatDialog.h"

// Where coins come from, as a notice; only its buttons close it, not the back key.
class UITipGetCoins : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipGetCoins";
  static void RegisterTemplate();
  void BackKey() override {}
};
