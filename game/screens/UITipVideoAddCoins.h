#pragma once

#include "game/framework/UIFloatDialog.h"

// The video coin offer: watch a video, get a coin gift. The video starts once the offer has
// gone, and only a video that ran to the end pays.
class UITipVideoAddCoins : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipVideoAddCoins";
  static void RegisterTemplate();

  // Closes the offer; the video follows the close.
  void BtnWatchAds();
  // The video, or the notice that none is ready; a finished one opens the gift dialog.
  static void WatchVideo();
};
