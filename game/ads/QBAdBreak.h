#pragma once

#include "game/framework/QBFloatDialog.h"

// The ad break: a full-screen veil shown for a moment before an interstitial or an app-open ad,
// so the ad does not cut into the table without warning.
class QBAdBreak : public QBFloatDialog {
 public:
  static constexpr const char* TemplateName = "QBAdBreak";
  // Registers "Prefabs/QBAdBreak".
  static void RegisterTemplate();
};
