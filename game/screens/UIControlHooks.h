#pragma once

#include <functional>
#include <optional>

namespace engine {
class Node;
}  // namespace engine

// What the root controller and the loading sequence call in modules that are not in the game
// yet: the ad orchestrator and its bootstrap, the player profile, statistics, daily calendar
// and aquarium data. Each module fills its hooks when it lands; an empty hook is skipped.
struct UIControlHooks {
  struct DayMonth {
    int day = 0;
    int month = 0;
  };

  // Ad orchestrator: receives the banner-state callback (true while a banner is shown).
  std::function<void(std::function<void(bool)>)> setBannerStateCallback;
  // Ad orchestrator: mutes ads for the rest of the run.
  std::function<void()> setAdMute;
  // Ad and platform bootstrap, given the ad layer and the stored notification switch.
  std::function<void(engine::Node* canvasAd, std::function<bool()> notificationOn)> initAdLogic;
  // New-version prompt on the ad layer, after the game screen's first show.
  std::function<void(engine::Node* canvasAd)> showUpgradeDialog;

  // Player profile: the day of the month and the month it last ran on; none without a profile.
  std::function<std::optional<DayMonth>()> storedDayMonth;
  // New-day steps, in the order the check calls them.
  std::function<void()> dailyCheckAndAddMonth;
  std::function<void()> dailyUnlockDay;
  std::function<void()> fishResetAllRewardTime;
  std::function<void()> userSetDailyTime;

  // Loading steps 3 to 5: touch the profile and statistics, the daily calendar, the aquarium data.
  std::function<void()> createProfileAndStatistics;
  std::function<void()> createDailyData;
  std::function<void()> createFishData;

  // Aquarium screen: shows the coin balance again (after a gift was paid).
  std::function<void()> refreshSeavaleCoin;
  // Aquarium screen: its fish swim behind the table (true) or are taken away.
  std::function<void(bool)> setFishBehindTable;

  // The hooks in use; the scene's owner (app or test) fills them before the scene starts.
  static UIControlHooks& Current() {
    static UIControlHooks hooks;
    return hooks;
  }
};
