#pragma once

#include "game/framework/UIFloatDialog.h"

// How the daily challenge works, in three pictured steps: pick a day and play it; a win reveals
// that day's piece of the month's picture with a medal and coins; a whole month opens a chest.
// Everything it shows comes from its template; its buttons close it.
class UITipDailyGuide : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipDailyGuide";
  static constexpr int PageCount = 3;

  // Registers "Prefabs/UITipDailyGuide".
  static void RegisterTemplate();
};
