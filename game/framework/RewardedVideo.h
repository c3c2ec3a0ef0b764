#pragma once

#include <functional>

// Rewarded videos as the dialogs below the ad layer see them (the chest, the aquarium, the
// offers). The ad orchestrator installs itself here when it starts; with none installed no video
// is ever ready, so a dialog takes its "no video" path instead of pretending to play one.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;

  // Whether a video can be shown now.
  virtual bool IsVideoReady() const = 0;
  // Shows a video; `finished` later receives true when the reward was earned, false otherwise.
  virtual void ShowRewardedVideo(std::function<void(bool)> finished) = 0;

  // The installed source, or null.
  static RewardedVideo* Current() { return current_; }
  // Installs a source (null uninstalls); the caller keeps it alive while installed.
  static void Install(RewardedVideo* source) { current_ = source; }

  // True when an installed source has a video ready.
  static bool Ready() { return current_ != nullptr && current_->IsVideoReady(); }

 private:
  static inline RewardedVideo* current_ = nullptr;
};
