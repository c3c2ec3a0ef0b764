// The daily calendar over launches in the headless harness: the record a first start builds,
// the months the new-day steps add, results, rewards, a clock that jumps either way and a
// damaged record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/daily/DataGameDaily.h"
#include "tests/support/Harness.h"

namespace {

using engine::DateTime;
using engine::LogChannel;
using engine::testing::Harness;
using DayState = Define::DayState;

constexpr const char* kKey = "DataGameDailySave";

DateTime On(int year, int month, int day) { return DateTime{year, month, day, 10, 0, 0, 0}; }

// One launch: a fresh scene on that date over the record a previous launch left.
struct Launch {
  explicit Launch(const DateTime& today, const std::optional<std::string>& record = std::nullopt)
      : harness(Harness::Options{today, 1}) {
    if (record) harness.prefs().SetString(kKey, *record);
  }
  DataGameDaily& Daily() { return *DataGameDaily::Instance(); }
  // What the new-day check does with the calendar.
  void NewDay() {
    Daily().CheckAndAddMonth();
    Daily().UnlockDay();
  }
  std::string Stored() { return harness.prefs().GetString(kKey).value_or(""); }

  Harness harness;
};

// Day states of a month as one letter per day: L locked, U unlocked, F finished.
std::string States(const DataMonthState& month) {
  std::string letters;
  for (const DataDayState& day : month.dayList) letters += "LUF"[static_cast<int>(day.dayState)];
  return letters;
}

std::string Repeat(char letter, int count) { return std::string(count, letter); }

// "2025-1 2025-2 ..." for the list's months.
std::string MonthsOf(const DataGameDailySave& save) {
  std::string text;
  for (const DataMonthState& month : save.monthList)
    text += (text.empty() ? "" : " ") + std::to_string(month.Year()) + "-" + std::to_string(month.month);
  return text;
}

// The record the previous launch on that date left, after it brought the calendar up to date.
std::string RecordLeftOn(const DateTime& day, std::optional<std::string> record = std::nullopt) {
  Launch launch(day, record);
  launch.NewDay();
  return launch.Stored();
}

TEST(DataGameDaily, WeekCountRule) {
  struct Case {
    int days, firstDayOfWeek, rows;
  };
  const Case cases[] = {
      {31, 5, 6}, {31, 6, 6}, {30, 6, 6},  // the month spills into a sixth row
      {30, 5, 5}, {29, 6, 5}, {28, 6, 5},
      {31, 4, 5}, {31, 1, 5}, {28, 0, 5},  // a February from a Sunday fills four rows and still takes five
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataMonthState::WeekCount(c.days, c.firstDayOfWeek), c.rows)
        << c.days << " days from " << c.firstDayOfWeek;

  struct Month {
    int year, month, days, firstDayOfWeek, rows;
  };
  const Month months[] = {
      {2026, 2, 28, 0, 5},  // Sunday the 1st
      {2024, 2, 29, 4, 5},  // leap year
      {2026, 8, 31, 6, 6},  // Saturday the 1st
      {2025, 11, 30, 6, 6}, {2027, 1, 31, 5, 6}, {2025, 12, 31, 1, 5}, {2100, 2, 28, 1, 5},
  };
  for (const Month& m : months) {
    SCOPED_TRACE(std::to_string(m.year) + "-" + std::to_string(m.month));
    const DataMonthState month(m.year, m.month);
    EXPECT_EQ(month.dayList.size(), static_cast<size_t>(m.days));
    EXPECT_EQ(month.firstDayOfWeek, m.firstDayOfWeek);
    EXPECT_EQ(month.weekCountOfMonth, m.rows);
    EXPECT_EQ(States(month), Repeat('L', m.days));
    EXPECT_EQ(month.dayList.back().year, m.year);
    EXPECT_EQ(month.dayList.back().day, m.days);
    EXPECT_FALSE(month.hasGetReward);
  }
}

TEST(DataGameDaily, MonthIdsAndDealSlots) {
  struct Case {
    int year, month, id;
  };
  for (const Case c : {Case{2025, 1, 301}, Case{2024, 12, 300}, Case{2000, 1, 1}, Case{1999, 12, 0},
                       Case{1990, 6, -114}, Case{2026, 12, 324}}) {
    EXPECT_EQ(DataMonthState::MonthId(c.year, c.month), c.id);
    EXPECT_EQ(DataMonthState::YearOfId(c.id), c.year) << c.id;
    EXPECT_EQ(DataMonthState::MonthOfId(c.id), c.month) << c.id;
  }
  struct Slot {
    int month, day, index;
  };
  for (const Slot s : {Slot{1, 1, 0}, Slot{3, 1, 62}, Slot{12, 31, 371}, Slot{2, 29, 59}})
    EXPECT_EQ(DataGameDaily::DealIndex(s.month, s.day), s.index) << s.month << "/" << s.day;
}

TEST(DataGameDaily, FirstStartBuildsThreeMonthsOpenUpToToday) {
  struct Case {
    DateTime today;
    const char* months;
    int firstDays, secondDays, currentDays;
  };
  const Case cases[] = {
      {On(2025, 3, 15), "2025-1 2025-2 2025-3", 31, 28, 31},
      {On(2025, 1, 2), "2024-11 2024-12 2025-1", 30, 31, 31},
      {On(2025, 2, 28), "2024-12 2025-1 2025-2", 31, 31, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months);
    Launch launch(c.today);
    const DataGameDailySave& save = launch.Daily().GetDataGameDailySave();
    EXPECT_EQ(MonthsOf(save), c.months);
    ASSERT_EQ(save.monthList.size(), 3u);
    EXPECT_EQ(States(save.monthList[0]), Repeat('U', c.firstDays));
    EXPECT_EQ(States(save.monthList[1]), Repeat('U', c.secondDays));
    EXPECT_EQ(States(save.monthList[2]), Repeat('U', c.today.day) + Repeat('L', c.currentDays - c.today.day));
    EXPECT_EQ(save.selectYear + save.selectMonth + save.selectDay, 0);
    // Written at once, fields in declaration order; the first new-day check changes nothing.
    const std::string written = launch.Stored();
    EXPECT_EQ(written.rfind("{\"monthList\":[{\"dayList\":[{\"dayState\":1,\"metalState\":0,\"bestScore\":0,", 0), 0u)
        << written.substr(0, 120);
    EXPECT_NE(written.find("],\"selectYear\":0,\"selectMonth\":0,\"selectDay\":0}"), std::string::npos);
    launch.NewDay();
    EXPECT_EQ(launch.Stored(), written);
  }
}

TEST(DataGameDaily, NewMonthsAreAppendedInOrder) {
  struct Case {
    const char* name;
    DateTime last, today;
    const char* months;
  };
  const Case cases[] = {
      {"next month", On(2025, 4, 20), On(2025, 5, 1), "2025-2 2025-3 2025-4 2025-5"},
      {"across a new year", On(2025, 11, 20), On(2026, 1, 3), "2025-9 2025-10 2025-11 2025-12 2026-1"},
      {"fifteen months away", On(2025, 4, 20), On(2026, 7, 4),
       "2025-2 2025-3 2025-4 2025-5 2025-6 2025-7 2025-8 2025-9 2025-10 2025-11 2025-12 2026-1 2026-2 2026-3 2026-4 "
       "2026-5 2026-6 2026-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch(c.today, RecordLeftOn(c.last));
    ASSERT_EQ(States(launch.Daily().GetDataGameDailySave().monthList.back()),
              States(*launch.Daily().GetOneMonthSave(c.last.year, c.last.month)));  // loaded as it was left
    launch.NewDay();
    const DataGameDailySave& save = launch.Daily().GetDataGameDailySave();
    EXPECT_EQ(MonthsOf(save), c.months);
    // Every month before the current one is over and fully open; the current one up to today.
    for (size_t i = 0; i + 1 < save.monthList.size(); ++i)
      EXPECT_EQ(States(save.monthList[i]), Repeat('U', static_cast<int>(save.monthList[i].dayList.size())))
          << "month " << save.monthList[i].monthId;
    const DataMonthState& current = save.monthList.back();
    EXPECT_EQ(States(current),
              Repeat('U', c.today.day) + Repeat('L', static_cast<int>(current.dayList.size()) - c.today.day));
    for (size_t i = 1; i < save.monthList.size(); ++i)
      EXPECT_EQ(save.monthList[i].monthId, save.monthList[i - 1].monthId + 1);
  }
}

TEST(DataGameDaily, LaterDaysOfTheSameMonthUnlock) {
  Launch launch(On(2025, 3, 20), RecordLeftOn(On(2025, 3, 15)));
  launch.NewDay();
  const DataMonthState& march = launch.Daily().GetDataGameDailySave().monthList.back();
  EXPECT_EQ(States(march), Repeat('U', 20) + Repeat('L', 11));
}

TEST(DataGameDaily, FinishingKeepsTheBestResult) {
  Launch launch(On(2025, 3, 15));
  DataGameDaily& daily = launch.Daily();
  daily.FinishOneDailyChallenge(2025, 3, 7, DayState::isFinish, 3, 4200);
  daily.FinishOneDailyChallenge(2025, 3, 7, DayState::isFinish, 3, 3100);  // a lower score later
  daily.FinishOneDailyChallenge(2025, 3, 7, DayState::unLock, 0, 0);       // never taken back
  const DataDayState* day = daily.GetOneDaySave(2025, 3, 7);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->dayState, DayState::isFinish);
  EXPECT_EQ(day->metalState, 3);
  EXPECT_EQ(day->bestScore, 4200);
  EXPECT_EQ(DataGameDaily::GetOneMonthFinishDaysCount(*daily.GetOneMonthSave(2025, 3)), 1);
  EXPECT_NE(
      launch.Stored().find("{\"dayState\":2,\"metalState\":3,\"bestScore\":4200,\"year\":2025,\"month\":3,\"day\":7}"),
      std::string::npos);

  // What the next launch reads back.
  Launch next(On(2025, 3, 16), launch.Stored());
  EXPECT_EQ(next.Daily().GetOneDaySave(2025, 3, 7)->bestScore, 4200);

  // A month outside the list: logged, nothing changes, and the record is still written.
  const std::string before = next.Stored();
  next.harness.prefs().SetString(kKey, "");
  next.Daily().FinishOneDailyChallenge(2025, 7, 1, DayState::isFinish, 3, 100);
  EXPECT_TRUE(next.harness.log().Contains(LogChannel::Warning, "Error in SetDayState, wrong monthid 307"));
  EXPECT_EQ(next.Stored(), before);
  EXPECT_EQ(next.Daily().GetOneMonthSave(2025, 7), nullptr);
  EXPECT_EQ(next.Daily().GetOneDaySave(2025, 4, 1), nullptr);
  EXPECT_EQ(next.Daily().GetOneDaySave(2025, 2, 29), nullptr);
}

TEST(DataGameDaily, DailyWinSaysWhatToShow) {
  Launch launch(On(2025, 3, 15));
  DataGameDaily& daily = launch.Daily();
  // February: 27 of its 28 days finished already.
  for (int day = 1; day <= 27; ++day) daily.FinishOneDailyChallenge(2025, 2, day, DayState::isFinish, 3, 100);
  struct Step {
    int day, score;
    bool firstFinish, offerChest;
  };
  const Step steps[] = {
      {27, 900, false, false},  // a replay of a finished day
      {28, 500, true, true},    // the last day: the month is complete
      {28, 800, false, true},   // the chest is still owed until the reward is taken
  };
  for (const Step& s : steps) {
    daily.SetDaySelect(2025, 2, s.day);
    const DataGameDaily::DailyWin win = daily.RecordDailyWin(s.score);
    EXPECT_EQ(win.firstFinish, s.firstFinish) << s.day;
    EXPECT_EQ(win.offerChest, s.offerChest) << s.day;
    EXPECT_EQ(daily.GetOneDaySave(2025, 2, s.day)->bestScore, s.score);
  }
  EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Info, "Daily finish count 28"));
  daily.GetOneMonthReward(2025, 2, 28);
  EXPECT_FALSE(daily.RecordDailyWin(10).offerChest);
  // A selection outside the list (a record from another device's clock) records nothing.
  daily.SetDaySelect(2024, 6, 1);
  const DataGameDaily::DailyWin lost = daily.RecordDailyWin(10);
  EXPECT_FALSE(lost.firstFinish || lost.offerChest);
}

TEST(DataGameDaily, MonthCompletionCountsThirtyAtMost) {
  struct Case {
    int year, month, finished;
    bool complete;
  };
  const Case cases[] = {{2025, 1, 30, true}, {2025, 1, 29, false}, {2025, 2, 28, true},  {2025, 2, 27, false},
                        {2024, 2, 29, true}, {2024, 11, 30, true}, {2024, 11, 29, false}};
  for (const Case& c : cases) {
    DataMonthState month(c.year, c.month);
    for (int day = 1; day <= c.finished; ++day) month.dayList[day - 1].SetDayState(DayState::isFinish, 3, 1);
    EXPECT_EQ(month.IsComplete(), c.complete) << c.year << "-" << c.month << " with " << c.finished;
  }
}

TEST(DataGameDaily, SelectionAndRewardAreKept) {
  Launch launch(On(2025, 3, 15));
  launch.Daily().SetDaySelect(2025, 2, 14);
  launch.Daily().GetOneMonthReward(2025, 2, 0);
  Launch next(On(2025, 3, 15), launch.Stored());
  const DataGameDailySave& save = next.Daily().GetDataGameDailySave();
  EXPECT_EQ(save.selectYear, 2025);
  EXPECT_EQ(save.selectMonth, 2);
  EXPECT_EQ(save.selectDay, 14);
  EXPECT_FALSE(next.Daily().GetOneMonthSave(2025, 1)->hasGetReward);
  EXPECT_TRUE(next.Daily().GetOneMonthSave(2025, 2)->hasGetReward);
}

TEST(DataGameDaily, TodayFinishedFollowsTheClock) {
  Launch launch(On(2025, 3, 15));
  EXPECT_FALSE(launch.Daily().IsTodayFinished());
  launch.Daily().FinishOneDailyChallenge(2025, 3, 15, DayState::isFinish, 3, 10);
  EXPECT_TRUE(launch.Daily().IsTodayFinished());
  launch.harness.SetNow(On(2025, 3, 16));  // midnight passed while the game ran
  EXPECT_FALSE(launch.Daily().IsTodayFinished());
  launch.harness.SetNow(On(2025, 4, 1));  // a month the list does not hold yet
  EXPECT_FALSE(launch.Daily().IsTodayFinished());
}

// A clock set back loses nothing: no day locks again, no month goes, results and rewards stay;
// set forward again, the calendar goes on from where it was.
TEST(DataGameDaily, ClockSetBackChangesNothing) {
  Launch first(On(2025, 6, 10));
  first.Daily().FinishOneDailyChallenge(2025, 6, 9, DayState::isFinish, 3, 2500);
  first.Daily().GetOneMonthReward(2025, 5, 1);
  const std::string left = first.Stored();

  for (const DateTime back : {On(2025, 6, 2), On(2025, 5, 20), On(2024, 1, 1)}) {
    SCOPED_TRACE(std::to_string(back.year) + "-" + std::to_string(back.month) + "-" + std::to_string(back.day));
    Launch launch(back, left);
    launch.NewDay();
    EXPECT_EQ(launch.Stored(), left);
    EXPECT_FALSE(launch.Daily().IsTodayFinished());
  }

  Launch forward(On(2025, 7, 3), left);
  forward.NewDay();
  const DataGameDailySave& save = forward.Daily().GetDataGameDailySave();
  EXPECT_EQ(MonthsOf(save), "2025-4 2025-5 2025-6 2025-7");
  EXPECT_EQ(forward.Daily().GetOneDaySave(2025, 6, 9)->bestScore, 2500);
  EXPECT_TRUE(forward.Daily().GetOneMonthSave(2025, 5)->hasGetReward);
  EXPECT_EQ(States(save.monthList[2]), Repeat('U', 8) + "F" + Repeat('U', 21));
}

TEST(DataGameDaily, DamagedRecordIsKeptAsideAndRebuilt) {
  const std::string good = RecordLeftOn(On(2025, 3, 15));
  auto replace = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"monthList\":["},
      {"a list that is not one", "{\"monthList\":5}"},
      {"no months", "{\"monthList\":[]}"},
      {"a day state no game writes", replace("{\"dayState\":1", "{\"dayState\":7")},
      {"a medal no game gives", replace("\"metalState\":0", "\"metalState\":9")},
      {"a month with a day missing",
       replace(",{\"dayState\":1,\"metalState\":0,\"bestScore\":0,\"year\":2025,\"month\":1,\"day\":31}", "")},
      {"an id of another month", replace("\"monthId\":302", "\"monthId\":303")},
      {"a gap between months", replace("\"monthId\":301,\"month\":1", "\"monthId\":289,\"month\":1")},
      {"a selection that is no date", replace("\"selectDay\":0}", "\"selectDay\":40}")},
  };
  // A record beside it, which the rebuild must leave alone.
  const std::string profile = "{\"day\":1,\"month\":8,\"coin\":1234}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch(On(2025, 8, 2), c.text);
    launch.harness.prefs().SetString("DataGameUserSave", profile);
    const DataGameDailySave& save = launch.Daily().GetDataGameDailySave();
    EXPECT_EQ(launch.harness.prefs().GetString("DataGameUserSave"), profile);
    EXPECT_EQ(MonthsOf(save), "2025-6 2025-7 2025-8");
    EXPECT_EQ(launch.harness.prefs().GetString(std::string(kKey) + ".corrupt"), c.text);
    EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Error, "record 'DataGameDailySave' cannot be read"));
    EXPECT_EQ(launch.Stored().rfind("{\"monthList\":[{\"dayList\"", 0), 0u);
  }
}

}  // namespace
