// The daily calendar as the real scene links it: the new-day check and the loading sequence
// bring it up to date, and a won daily deal is recorded on the selected day.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/daily/DataGameDaily.h"
#include "game/foundation/RecordJson.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipWin.h"
#include "tests/game/winflow/WonTable.h"
#include "tests/support/game/GameBoot.h"

namespace {

using engine::DateTime;
using engine::LogChannel;
using game_testing::GameBoot;

constexpr const char* kDailyKey = "DataGameDailySave";
constexpr const char* kProfileKey = "DataGameUserSave";

// Prepares a launch at the given time without starting it; the caller boots. An absent record
// leaves its key unset, as on a first launch, while a given text stands for what an earlier
// session saved.
std::unique_ptr<GameBoot> BootOn(const DateTime& now, const std::optional<std::string>& daily = std::nullopt,
                                 const std::optional<std::string>& profile = std::nullopt) {
  GameBoot::Options options;
  options.now = now;
  auto boot = std::make_unique<GameBoot>(options);
  if (daily) boot->harness.prefs().SetString(kDailyKey, *daily);
  if (profile) boot->harness.prefs().SetString(kProfileKey, *profile);
  return boot;
}

// Writes the months in list order without padding, as in "2024-4 2024-5", so that one comparison
// covers content and order.
std::string MonthsOf(const DataGameDailySave& save) {
  std::string text;
  for (const DataMonthState& month : save.monthList)
    text += (text.empty() ? "" : " ") + std::to_string(month.Year()) + "-" + std::to_string(month.month);
  return text;
}

TEST(DailyFlow, LaunchesKeepTheCalendarUpToDate) {
  // These texts outlive the blocks below. Each block is one launch, whose game is destroyed at its
  // end, and only the saved records pass to the next.
  std::string daily, profile;
  {
    auto boot = BootOn({2024, 6, 15, 10, 0, 0, 0});
    ASSERT_TRUE(boot->BootToTable());
    EXPECT_TRUE(boot->HasSingleton("DataGameDaily"));
    const DataGameDailySave& save = DataGameDaily::Instance()->GetDataGameDailySave();
    // A first launch in June creates three months, ending with the current one.
    EXPECT_EQ(MonthsOf(save), "2024-4 2024-5 2024-6");
    // The day list counts from 0: index 14 is the 15th, today and open, and index 15 is the 16th,
    // still locked.
    EXPECT_EQ(save.monthList.back().dayList[14].dayState, Define::DayState::unLock);
    EXPECT_EQ(save.monthList.back().dayList[15].dayState, Define::DayState::isLock);
    daily = *boot->harness.prefs().GetString(kDailyKey);
    profile = *boot->harness.prefs().GetString(kProfileKey);
  }
  {
    // Later the same day: no new day, the calendar is read as it was left.
    auto boot = BootOn({2024, 6, 15, 22, 0, 0, 0}, daily, profile);
    ASSERT_TRUE(boot->BootToTable());
    EXPECT_FALSE(boot->control()->isNewDay);
    // The saved text is compared whole, so any change to the calendar would show.
    EXPECT_EQ(*boot->harness.prefs().GetString(kDailyKey), daily);
  }
  {
    // The first launch in a new month adds it.
    auto boot = BootOn({2024, 7, 2, 9, 0, 0, 0}, daily, profile);
    ASSERT_TRUE(boot->BootToTable());
    const DataGameDailySave& save = DataGameDaily::Instance()->GetDataGameDailySave();
    EXPECT_EQ(MonthsOf(save), "2024-4 2024-5 2024-6 2024-7");
    // Index 2 is June. Its days from the 16th on were locked when saved and must have opened now
    // that the month is past.
    for (const DataDayState& june : save.monthList[2].dayList) EXPECT_EQ(june.dayState, Define::DayState::unLock);
    // Index 1 is 2 July, the day of this launch; 3 July stays locked.
    EXPECT_EQ(save.monthList[3].dayList[1].dayState, Define::DayState::unLock);
    EXPECT_EQ(save.monthList[3].dayList[2].dayState, Define::DayState::isLock);
  }
}

TEST(DailyFlow, WonDailyDealIsRecordedOnTheSelectedDay) {
  winflow_test::WonTable::Options options;
  options.daily = true;
  // Runs before the game loads its records, so the selected day is already in place when the daily
  // deal starts.
  options.beforeBoot = [](GameBoot& boot) {
    DataGameDailySave save(2024, 6);
    for (DataMonthState& month : save.monthList) month.UnlockAll();
    save.selectYear = 2024;
    save.selectMonth = 6;
    // The day before today, so a win recorded by the clock instead of by the selection would land
    // on the wrong day.
    save.selectDay = 14;
    boot.harness.prefs().SetString(kDailyKey, RecordJson::ToText(save));
  };
  winflow_test::WonTable table(options);
  ASSERT_TRUE(table.Win());
  const DataDayState* day = DataGameDaily::Instance()->GetOneDaySave(2024, 6, 14);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->dayState, Define::DayState::isFinish);
  EXPECT_EQ(day->metalState, 3);
  EXPECT_EQ(day->bestScore, table.boot->game()->scoreNum);
  EXPECT_TRUE(table.boot->harness.log().Contains(LogChannel::Info, "Daily finish count 1"));
  // Searches the saved text for the score followed directly by its date, which proves that the
  // result was written out, and to the 14th.
  EXPECT_NE(table.boot->harness.prefs().GetString(kDailyKey)->find("\"bestScore\":" + std::to_string(day->bestScore) +
                                                                   ",\"year\":2024,\"month\":6,\"day\":14}"),
            std::string::npos);
  // Today (the 15th) is still open: the menu keeps its badge.
  EXPECT_FALSE(UIGame::links.isTodayDailyFinished());
}

}  // namespace
