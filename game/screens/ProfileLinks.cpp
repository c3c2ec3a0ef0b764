#include "game/screens/ProfileLinks.h"

#include "game/player/DataGameUser.h"
#include "game/screens/GameAnalytics.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

namespace {

// The profile is looked up on every call: it is created on first use and gone
// once the application quits (then the steps do nothing and the wand count
// reads 0).
template <class F>
void WithProfile(F &&step) {
  if (DataGameUser *user = DataGameUser::Instance()) step(*user);
}

}  // namespace

void LinkProfile(UIGameLinks &links, UIControlHooks &hooks) {
  if (!links.getMagicWandNum && !links.setMagicWandNum && !links.setCoin && !links.unlockSeavale &&
      !links.recordLastDayCoin) {
    links.getMagicWandNum = [] {
      int wands = 0;
      WithProfile([&](DataGameUser &user) { wands = user.GetDataGameUser().magicWandNum; });
      return wands;
    };
    links.setMagicWandNum = [](int num) { WithProfile([num](DataGameUser &user) { user.SetMagicWandNum(num); }); };
    links.setCoin = [](int num) { WithProfile([num](DataGameUser &user) { user.SetCoin(num); }); };
    links.unlockSeavale = [] { WithProfile([](DataGameUser &user) { user.UnlockSeavale(); }); };
    links.recordLastDayCoin = [] {
      WithProfile([](DataGameUser &user) {
        user.RecordLastDayCoin(
            [](const std::string &name, const std::string &value) { GameAnalytics::Send(name, value); });
      });
    };
  }

  if (!hooks.storedDayMonth && !hooks.userSetDailyTime && !hooks.createProfileAndStatistics) {
    hooks.storedDayMonth = []() -> std::optional<UIControlHooks::DayMonth> {
      std::optional<UIControlHooks::DayMonth> stored;
      WithProfile([&](DataGameUser &user) {
        stored = UIControlHooks::DayMonth{user.GetDataGameUser().day, user.GetDataGameUser().month};
      });
      return stored;
    };
    hooks.userSetDailyTime = [] { WithProfile([](DataGameUser &user) { user.SetUserhDailyTime(); }); };
    // The statistics holder joins this step when it arrives.
    hooks.createProfileAndStatistics = [] { DataGameUser::Instance(); };
  }
}
