#pragma once

#include "game/framework/UIFloatDialog.h"

// The video gift offer: watch a video for a coin gift. It stays open while the video plays.
class UITipVideoAddHints : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipVideoAddHints";
  static void RegisterTemplate();

  // The video, or the notice that none is ready; when the video ends the gift dialog opens.
  void WatchAds();
};
