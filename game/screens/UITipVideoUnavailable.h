#pragma once

#include "game/framework/UIFloatDialog.h"

// The notice that no rewarded video is ready; nothing is paid.
class UITipVideoUnavailable : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipVideoUnavailable";
  static void RegisterTemplate();
};
