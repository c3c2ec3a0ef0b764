// The player profile holder in the headless harness: its records as stored, the
// login-day counter over launches, the earnings report and recovery from
// damaged records.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/player/DataGameUser.h"
#include "tests/support/Harness.h"

namespace {

using engine::DateTime;
using engine::LogChannel;
using engine::testing::Harness;
using Events = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kProfileKey = "DataGameUserSave";
constexpr const char* kShareKey = "DataFBShareSave";

std::string Profile(int day, int month, int dayTime, int coin, int wands, bool daily, bool seavale, bool canRecord,
                    int oneDayCoin) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return "{\"day\":" + std::to_string(day) + ",\"month\":" + std::to_string(month) +
         ",\"dayTime\":" + std::to_string(dayTime) + ",\"coin\":" + std::to_string(coin) +
         ",\"magicWandNum\":" + std::to_string(wands) + ",\"isUnlockDaily\":" + b(daily) +
         ",\"isUnlockSeavale\":" + b(seavale) + ",\"canRecord\":" + b(canRecord) +
         ",\"oneDayCoin\":" + std::to_string(oneDayCoin) + "}";
}

Harness::Options On(const DateTime& now) {
  Harness::Options options;
  options.now = now;
  return options;
}

// One launch of the application: a fresh scene over the records a previous
// launch left.
struct Launch {
  explicit Launch(const DateTime& today, const std::vector<std::pair<std::string, std::string>>& records = {})
      : harness(On(today)) {
    for (const auto& [key, text] : records) harness.prefs().SetString(key, text);
  }
  std::optional<std::string> Stored(const char* key) { return harness.prefs().GetString(key); }
  std::vector<std::pair<std::string, std::string>> Records() {
    std::vector<std::pair<std::string, std::string>> records;
    for (const char* key : {kProfileKey, kShareKey})
      if (std::optional<std::string> text = Stored(key)) records.emplace_back(key, *text);
    return records;
  }
  // What the root controller does first: a new day when the stored day or month
  // is not today's.
  bool NewDayCheck(DataGameUser& user, const DateTime& today) {
    const DataGameUserSave& save = user.GetDataGameUser();
    if (save.day == today.day && save.month == today.month) return false;
    user.SetUserhDailyTime();
    return true;
  }

  Harness harness;
};

TEST(DataGameUser, NewProfileIsWrittenAtOnceInFieldOrder) {
  struct Case {
    DateTime today;
    int storedDay;
  };
  // On the 1st the stored day is 0, which no date has, so the first launch is
  // still a new day.
  for (const Case c : {Case{{2024, 6, 15, 10, 0, 0, 0}, 14}, Case{{2024, 3, 1, 0, 5, 0, 0}, 0}}) {
    SCOPED_TRACE(c.today.day);
    Launch launch(c.today);
    DataGameUser* user = DataGameUser::Instance();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(c.storedDay, c.today.month, 0, 0, 3, false, false, false, 0));
    EXPECT_EQ(launch.Stored(kShareKey), "{\"shareTime\":" + std::to_string(c.storedDay) + "}");
    EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Info, "can record ? False"));
    EXPECT_TRUE(user->CanShare());

    ASSERT_TRUE(launch.NewDayCheck(*user, c.today));
    EXPECT_EQ(user->GetDataGameUser().dayTime, 1);
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(c.today.day, c.today.month, 1, 0, 3, false, false, false, 0));
    EXPECT_FALSE(launch.NewDayCheck(*user, c.today)) << "the stored day is today's now";
  }
}

TEST(DataGameUser, LoginCounterStepsOncePerLaunchDayAndWrapsAfterSeven) {
  // Eight launch days with gaps and a month change; a second launch on a day
  // does not count.
  const std::vector<DateTime> days = {{2024, 6, 28, 9, 0, 0, 0}, {2024, 6, 29, 9, 0, 0, 0}, {2024, 7, 2, 9, 0, 0, 0},
                                      {2024, 7, 3, 9, 0, 0, 0},  {2024, 7, 9, 9, 0, 0, 0},  {2024, 7, 10, 9, 0, 0, 0},
                                      {2024, 8, 10, 9, 0, 0, 0}, {2024, 8, 11, 9, 0, 0, 0}};
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 1};
  std::vector<std::pair<std::string, std::string>> records;
  for (size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE("launch day " + std::to_string(i + 1));
    for (int again = 0; again < 2; ++again) {
      DateTime now = days[i];
      now.hour += again * 10;
      Launch launch(now, records);
      DataGameUser* user = DataGameUser::Instance();
      ASSERT_NE(user, nullptr);
      EXPECT_EQ(launch.NewDayCheck(*user, now), again == 0);
      EXPECT_EQ(user->GetDataGameUser().dayTime, expected[i]);
      records = launch.Records();
    }
  }
}

TEST(DataGameUser, CoinsAndWandsAddUpAndOnlyEarningsCountForTheReport) {
  std::vector<std::pair<std::string, std::string>> records;
  {
    Launch launch({2024, 6, 15, 10, 0, 0, 0});
    DataGameUser& user = *DataGameUser::Instance();
    user.SetCoin(10);
    user.SetCoin(250);
    user.SetCoin(-135);  // spending leaves the earnings alone
    user.SetMagicWandNum(3);
    user.SetMagicWandNum(-1);
    user.UnlockSeavale();
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, 0, 125, 5, false, true, false, 260));
    user.UnlockSeavale();  // once only
    user.UnlockDaily();
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, 0, 125, 5, true, true, false, 260));
    records = launch.Records();
  }

  // A later launch reads what was written.
  Launch next({2024, 6, 16, 10, 0, 0, 0}, records);
  const DataGameUserSave& save = DataGameUser::Instance()->GetDataGameUser();
  EXPECT_EQ(save.coin, 125);
  EXPECT_EQ(save.magicWandNum, 5);
  EXPECT_EQ(save.oneDayCoin, 260);
  EXPECT_TRUE(save.isUnlockSeavale);
  EXPECT_TRUE(save.isUnlockDaily);
}

// Balances and counters stop at the largest int instead of wrapping into a negative balance
// that is then stored; a spend beyond the balance is refused.
TEST(DataGameUser, BalancesSaturateAndOverspendingIsRefused) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Launch launch({2024, 6, 15, 10, 0, 0, 0},
                {{kProfileKey, Profile(14, 6, kMax, kMax - 5, kMax, false, false, true, kMax - 1)}});
  DataGameUser& user = *DataGameUser::Instance();
  user.SetCoin(10);
  user.SetMagicWandNum(1);
  EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, kMax, kMax, kMax, false, false, true, kMax));

  user.SetCoin(-kMax);
  user.SetMagicWandNum(-kMax);
  EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, kMax, 0, 0, false, false, true, kMax));
  launch.harness.log().Clear();
  user.SetCoin(-1);
  user.SetMagicWandNum(-1);
  EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, kMax, 0, 0, false, false, true, kMax));
  EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Warning, "SetCoin: taking 1 of 0 coins refused"));
  EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Warning, "SetMagicWandNum: taking 1 of 0 wands refused"));

  // A login counter far outside its cycle restarts it rather than counting on from there.
  user.SetUserhDailyTime();
  EXPECT_EQ(user.GetDataGameUser().dayTime, 1);
}

TEST(DataGameUser, EarningsReportBuckets) {
  struct Case {
    int coins;
    std::optional<std::string> text;
  };
  const std::vector<Case> cases = {
      {0, std::nullopt},         {-20, std::nullopt},                               // only an edited record holds this
      {1, "5 to 55 coins"},                                                         // below the first bucket's bottom
      {5, "5 to 55 coins"},      {54, "5 to 55 coins"},     {55, "5 to 55 coins"},  // a bucket holds its top
      {56, "55 to 105 coins"},   {105, "55 to 105 coins"},  {106, "105 to 155 coins"},
      {300, "255 to 305 coins"}, {455, "405 to 455 coins"}, {456, "455 to 505 coins"},
      {505, "455 to 505 coins"}, {506, "more 505 coins"},   {100000, "more 505 coins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    EXPECT_EQ(DataGameUser::LastDayCoinText(c.coins), c.text);
  }
}

TEST(DataGameUser, FirstNewDayOnlyArmsTheReportAndKeepsTheEarnings) {
  std::vector<std::pair<std::string, std::string>> records;
  {
    Launch launch({2024, 6, 15, 10, 0, 0, 0});
    DataGameUser& user = *DataGameUser::Instance();
    Events events;
    auto send = [&](const std::string& name, const std::string& value) { events.emplace_back(name, value); };
    user.SetCoin(54);
    user.RecordLastDayCoin(send);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(user.GetDataGameUser().canRecord);
    EXPECT_EQ(user.GetDataGameUser().oneDayCoin, 54);
    // The report itself does not write: the flag reaches the store with the
    // next save.
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, 0, 54, 3, false, false, false, 54));

    user.SetCoin(250);
    user.RecordLastDayCoin(send);
    EXPECT_EQ(events, (Events{{"LastDayEarnCoin", "255 to 305 coins"}}));
    EXPECT_EQ(user.GetDataGameUser().oneDayCoin, 0);

    // A day with no earnings sends nothing.
    user.RecordLastDayCoin(send);
    EXPECT_EQ(events.size(), 1u);
    user.SetMagicWandNum(0);
    EXPECT_EQ(launch.Stored(kProfileKey), Profile(14, 6, 0, 304, 3, false, false, true, 0));
    records = launch.Records();
  }

  Launch next({2024, 6, 16, 10, 0, 0, 0}, records);
  DataGameUser::Instance();
  EXPECT_TRUE(next.harness.log().Contains(LogChannel::Info, "can record ? True"));
}

TEST(DataGameUser, ShareIsOpenUntilTheDayOfTheLastShare) {
  Launch launch({2024, 6, 15, 10, 0, 0, 0});
  DataGameUser& user = *DataGameUser::Instance();
  EXPECT_TRUE(user.CanShare());
  user.SetUserShareTime();
  EXPECT_FALSE(user.CanShare());
  EXPECT_EQ(launch.Stored(kShareKey), "{\"shareTime\":15}");
  launch.harness.SetNow({2024, 6, 16, 0, 0, 1, 0});
  EXPECT_TRUE(user.CanShare());
  // Only the day of the month is kept: the same day of the next month reads as
  // already shared.
  launch.harness.SetNow({2024, 7, 15, 12, 0, 0, 0});
  EXPECT_FALSE(user.CanShare());
}

TEST(DataGameUser, DamagedOrPartialRecordsAreRebuilt) {
  struct Case {
    const char* name;
    std::string profile;
    std::string share;
    std::string profileAfter;  // what the store holds once the holder has loaded
    std::string shareAfter;
    bool keptAside;
  };
  const std::string fresh = Profile(14, 6, 0, 0, 3, false, false, false, 0);
  const std::vector<Case> cases = {
      {"not JSON", "{\"day\":3,", "garbage", fresh, "{\"shareTime\":14}", true},
      {"a member of the wrong kind", Profile(3, 6, 2, 40, 1, false, false, true, 0).replace(1, 7, "\"day\":\"x\""),
       "{\"shareTime\":\"15\"}", fresh, "{\"shareTime\":14}", true},
      {"null text", "null", "null", fresh, "{\"shareTime\":14}", false},
      // Missing members keep the record class's values; unknown ones are
      // dropped on the next write.
      {"older text", "{\"coin\":70,\"magicWandNum\":0,\"gems\":5}", "{}", "{\"coin\":70,\"magicWandNum\":0,\"gems\":5}",
       "{}", false},
      // Values no game writes: a debt, a month 13, a wand count below zero.
      {"negative coins", Profile(3, 6, 2, -40, 1, false, false, true, 0), "{}", fresh, "{}", true},
      {"no such month", Profile(3, 13, 2, 40, 1, false, false, true, 0), "{}", fresh, "{}", true},
      {"negative wands", Profile(3, 6, 2, 40, -1, false, false, true, 0), "{}", fresh, "{}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch({2024, 6, 15, 10, 0, 0, 0}, {{kProfileKey, c.profile}, {kShareKey, c.share}});
    DataGameUser* user = DataGameUser::Instance();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(launch.Stored(kProfileKey), c.profileAfter);
    EXPECT_EQ(launch.Stored(kShareKey), c.shareAfter);
    EXPECT_EQ(launch.Stored("DataGameUserSave.corrupt").has_value(), c.keptAside);
    EXPECT_EQ(launch.harness.log().Contains(LogChannel::Error, kProfileKey), c.keptAside);
    // The holder works on whatever it loaded.
    user->SetCoin(5);
    const DataGameUserSave& save = user->GetDataGameUser();
    EXPECT_EQ(save.magicWandNum, c.keptAside || c.profile == "null" ? 3 : 0);
    EXPECT_EQ(save.coin, c.keptAside || c.profile == "null" ? 5 : 75);
    EXPECT_EQ(save.day, c.keptAside || c.profile == "null" ? 14 : 0);
  }
}

}  // namespace
