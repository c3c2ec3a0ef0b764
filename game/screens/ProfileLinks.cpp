#include "game/screens/ProfileLinks.h"

#include "game/player/DataGameUser.h"
#include "game/player/DataStatistics.h"
#include "game/player/UITipLanguage.h"
#include "game/player/UITipOption.h"
#include "game/player/UITipStatistics.h"
#include "game/player/UITipStatisticsSure.h"
#include "game/foundation/GameAnalytics.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UITipScore.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"

namespace {

// The profile is looked up on every call: it is created on first use and gone
// once the application quits (then the steps do nothing and the wand count
// reads 0).
template <class F>
void WithProfile(F&& step) {
  if (DataGameUser* user = DataGameUser::Instance()) step(*user);
}

// The table's view of the statistics. It looks the holder up on every call, like the profile
// steps, so it never outlives what it points at: once the application quits the counts read 0
// and the results are dropped.
class StatisticsLink : public GameStatistics {
 public:
  int PlayTimes() const override {
    const DataStatistics* s = DataStatistics::Instance();
    return s ? s->PlayTimes() : 0;
  }
  double AllwinRatio() const override {
    const DataStatistics* s = DataStatistics::Instance();
    return s ? s->AllwinRatio() : 0.0;
  }
  int WinTimes() const override {
    const DataStatistics* s = DataStatistics::Instance();
    return s ? s->WinTimes() : 0;
  }
  void WinBattle(bool isDraw3Card, int score, int moves, int seconds) override {
    if (DataStatistics* s = DataStatistics::Instance()) s->WinBattle(isDraw3Card, score, moves, seconds);
  }
  void LoseBattle(bool isDraw3Card) override {
    if (DataStatistics* s = DataStatistics::Instance()) s->LoseBattle(isDraw3Card);
  }
  void SetDataScoreSave(int year, int month, int day, int score, bool isDrawOne) override {
    if (DataStatistics* s = DataStatistics::Instance()) s->SetDataScoreSave(year, month, day, score, isDrawOne);
  }
};

StatisticsLink& TheStatisticsLink() {
  static StatisticsLink link;
  return link;
}

// The statistics group: the table's results and its menu's statistics entry.
bool LinkStatistics(UIGameLinks& links) {
  if (GameStatistics::Get() != nullptr && GameStatistics::Get() != &TheStatisticsLink()) return false;
  if (links.openStatistics) return false;
  GameStatistics::Set(&TheStatisticsLink());
  links.openStatistics = [] {
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipStatistics(true);
  };
  return true;
}

}  // namespace

void RegisterStatisticsTemplates() {
  UITipOption::RegisterTemplate();
  UITipLanguage::RegisterTemplate();
  UITipStatistics::RegisterTemplate();
  UITipStatisticsSure::RegisterTemplate();
  UITipScore::RegisterTemplate();
}

void LinkProfile(UIGameLinks& links, UIControlHooks& hooks) {
  const bool statistics = LinkStatistics(links);
  if (!links.getMagicWandNum && !links.setMagicWandNum && !links.setCoin && !links.unlockSeavale &&
      !links.recordLastDayCoin) {
    links.getMagicWandNum = [] {
      int wands = 0;
      WithProfile([&](DataGameUser& user) { wands = user.GetDataGameUser().magicWandNum; });
      return wands;
    };
    links.setMagicWandNum = [](int num) { WithProfile([num](DataGameUser& user) { user.SetMagicWandNum(num); }); };
    links.setCoin = [](int num) { WithProfile([num](DataGameUser& user) { user.SetCoin(num); }); };
    links.unlockSeavale = [] { WithProfile([](DataGameUser& user) { user.UnlockSeavale(); }); };
    links.recordLastDayCoin = [] {
      WithProfile([](DataGameUser& user) {
        user.RecordLastDayCoin(
            [](const std::string& name, const std::string& value) { GameAnalytics::Send(name, value); });
      });
    };
  }

  if (!hooks.storedDayMonth && !hooks.userSetDailyTime && !hooks.createProfileAndStatistics) {
    hooks.storedDayMonth = []() -> std::optional<UIControlHooks::DayMonth> {
      std::optional<UIControlHooks::DayMonth> stored;
      WithProfile([&](DataGameUser& user) {
        stored = UIControlHooks::DayMonth{user.GetDataGameUser().day, user.GetDataGameUser().month};
      });
      return stored;
    };
    hooks.userSetDailyTime = [] { WithProfile([](DataGameUser& user) { user.SetUserhDailyTime(); }); };
    // A fake statistics of the scene owner is left alone: no real record is read beside it.
    hooks.createProfileAndStatistics = [statistics] {
      DataGameUser::Instance();
      if (statistics) DataStatistics::Instance();
    };
  }
}

void LinkOptions(UIGameLinks& links) {
  if (links.openOption) return;
  links.openOption = [] {
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipOption(true);
  };
}
