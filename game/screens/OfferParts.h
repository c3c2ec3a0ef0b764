#pragma once

#include <functional>
#include <string>

#include "engine/ui/UiBuilder.h"

class UIFloatDialog;

// What the small offer dialogs share: one look (an icon over a message, one coloured button
// under it, the round close button) and the road to a rewarded video.
class OfferParts {
 public:
  static constexpr float kWidth = 600, kHeight = 560;
  // The coins a watched offer video pays, through the gift dialog.
  static constexpr int kVideoGiftCoins = 30;

  // The dialog "name": title, icon sprite, message, and a button "button" with its label
  // (left out when button is empty). Its class is attached by the caller.
  static engine::ui::NodeSpec Frame(const std::string& name, const std::string& title, const std::string& icon,
                                    const std::string& message, const std::string& button = "",
                                    const std::string& buttonLabel = "");
  // The frame's pop-in and close button, and the panel's button "button" (when there is one)
  // as a further close button when asClose, else wired to action.
  static void Wire(UIFloatDialog& dialog, const std::string& button, bool asClose, std::function<void()> action = {});

  // Plays a rewarded video when one is ready: the video-open notice, the video, then reward
  // with the result (on the main thread, once; it may come after the offer has closed). With
  // none ready: the video-unavailable notice. Either way the click is reported.
  static void WatchVideo(std::function<void(bool)> reward);
};
