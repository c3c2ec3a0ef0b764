#pragma once

#include "game/framework/UIFloatDialog.h"

// The notice while a rewarded video starts; the gift dialog closes it when the video pays.
class UITipVideoOpen : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipVideoOpen";
  static void RegisterTemplate();
};
