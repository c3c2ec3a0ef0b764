// The aquarium's data holder in the headless harness: the catalogue, the tank's record as
// stored, buying, selling, the upgrades and their prices, the production clock with the clock
// moved both ways, rare bonuses, unlocks from the win count and a damaged record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/aquarium/DataGameFish.h"
#include "game/foundation/RecordJson.h"
#include "game/player/DataGameUser.h"
#include "game/player/DataGameUserSave.h"
#include "tests/support/Harness.h"

namespace {

using engine::DateTime;
using engine::testing::Harness;
using Track = DataGameFish::UpgradeTrack;

// Tests the aquarium's data holder as a launch of the game would meet it: a Tank writes a profile
// and, if given one, a fish record into the preferences, then fetches the DataGameFish singleton,
// which loads them. The tests act through that holder and compare its record in memory, the text
// it stored and the coins in the player's separate profile. Time comes from the harness clock,
// which a test moves forward or back to bring a fish to the wanted state. Fish handles are shared
// with the tank's list, and the holder recognises a fish by identity, not by content.
constexpr const char* kFishKey = "DataGameFishSave";
constexpr const char* kProfileKey = "DataGameUserSave";
constexpr DateTime kMorning{2024, 6, 15, 10, 0, 0, 0};

// One launch of the game over the records a previous launch left: the profile holds `coins`.
struct Tank {
  // The preferences have to be filled before the singleton is first fetched, because the record is
  // loaded at that point. The profile gets the day and month of now, so it describes a player who
  // was last here today.
  explicit Tank(int coins = 0, const DateTime& now = kMorning, std::optional<std::string> fishRecord = std::nullopt)
      : harness(Options(now)) {
    DataGameUserSave user;
    user.day = now.day;
    user.month = now.month;
    user.coin = coins;
    harness.prefs().SetString(kProfileKey, RecordJson::ToText(user));
    if (fishRecord) harness.prefs().SetString(kFishKey, *fishRecord);
    fish = DataGameFish::Instance();
  }
  // Static because it is called from the constructor's initialiser list, where the start time must
  // be known before the harness is built.
  static Harness::Options Options(const DateTime& now) {
    Harness::Options options;
    options.now = now;
    return options;
  }
  // Coins and wands live in the player's profile, not in the tank's record, so a purchase touches
  // two stores.
  int Coins() const { return DataGameUser::Instance()->GetDataGameUser().coin; }
  int Wands() const { return DataGameUser::Instance()->GetDataGameUser().magicWandNum; }
  std::string Stored() { return harness.prefs().GetString(kFishKey).value_or(""); }
  DataGameFishSave StoredRecord() { return RecordJson::FromText<DataGameFishSave>(Stored()); }
  // A live view of the holder's memory, whereas StoredRecord parses the saved text anew. Comparing
  // the two shows whether a change reached the preferences.
  const DataGameFishSave& Record() const { return fish->GetDataGameFishSave(); }
  // A fish of that level bought now (the tutorial's free fish already taken).
  DataGameFish::FishState Own(int level) {
    if (!Record().hadShowedGuide) fish->SetHadShowedGuide();
    // AddFish takes no coins and does not ask whether the level is unlocked, so a test can own a
    // level 13 fish with an empty balance. A full tank still gives null.
    return fish->AddFish(level);
  }

  Harness harness;
  DataGameFish* fish = nullptr;
};

TEST(DataGameFish, CatalogueOfTheThirteenSpecies) {
  struct Row {
    const char* className;
    const char* nameKey;
    int price, sale, coins;
    float hours;
    int wins;
  };
  const Row rows[] = {
      {"ClownFish", "FISH_CLOWNFISH", 200, 100, 10, 1, 0},
      {"Tunas", "FISH_TUNAS", 300, 150, 15, 1, 20},
      {"SmallYellowCroaker", "FISH_YELLOWCROAKER", 400, 200, 20, 1, 40},
      {"Catfish", "FISH_CATFISH", 500, 250, 25, 1.5, 60},
      {"LanternFish", "FISH_LANTERNFISH", 600, 300, 30, 1.5, 80},
      {"SwordFish", "FISH_SWORDFISH", 700, 350, 35, 1.5, 100},
      {"AngelFish", "FISH_ANGELFISH", 800, 400, 40, 2, 120},
      {"Puffer", "FISH_PUFFER", 900, 450, 45, 2, 140},
      {"SquareFish", "FISH_GURNARD", 1000, 500, 50, 2, 160},
      {"ElectricSquid", "FISH_ELECTRICSQUID", 1100, 550, 55, 2.5, 180},
      {"LionFish", "FISH_LIONFISH", 1200, 600, 60, 2.5, 200},
      {"Turtle", "FISH_TURTLE", 1300, 650, 65, 2.5, 220},
      {"Shark", "FISH_SHARJ", 1500, 750, 70, 3, 240},
  };
  // Levels start at 1, so the figures of a level stand in rows[level - 1]. The flag of
  // GetFishProduceTime picks seconds instead of hours: 1.5 becomes 5400.
  Tank tank;
  for (int level = 1; level <= DataGameFish::FishLevelCount; ++level) {
    const Row& row = rows[level - 1];
    SCOPED_TRACE(row.className);
    EXPECT_EQ(DataGameFish::FishClassName(level), row.className);
    EXPECT_EQ(DataGameFish::FishNameKey(level), row.nameKey);
    EXPECT_EQ(tank.fish->GetFishCostNum(level), row.price);
    EXPECT_EQ(tank.fish->GetFishSaleNum(level), row.sale);
    EXPECT_EQ(tank.fish->GetFishProduceCoin(level), row.coins);
    EXPECT_FLOAT_EQ(tank.fish->GetFishProduceTime(level, false), row.hours);
    EXPECT_FLOAT_EQ(tank.fish->GetFishProduceTime(level, true), row.hours * 3600);
    EXPECT_EQ(tank.fish->GetFishUnlockLevel(level), row.wins);
    EXPECT_EQ(tank.fish->GetFishUnlockLevelList()[level - 1], row.wins);
  }
  // A level outside 1 to 13 answers with empty text or zero and is logged, so callers get a
  // harmless value and not a failure.
  for (int level : {0, 14, -1}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(DataGameFish::FishClassName(level), "");
    EXPECT_EQ(tank.fish->GetFishCostNum(level), 0);
    EXPECT_EQ(tank.fish->GetFishProduceTime(level, true), 0);
  }
  EXPECT_TRUE(tank.harness.log().Contains("no fish level 14"));
}

// The whole text is compared, which makes the field names, their order and the starting values
// part of the stored format. Changing any of them changes what existing records mean or how they
// read.
TEST(DataGameFish, NewTankIsWrittenAtOnceInFieldOrder) {
  Tank tank;
  EXPECT_EQ(tank.Stored(),
            "{\"hadShowedGuide\":false,\"unlockFishLevel\":1,\"maxFishCount\":5,\"reduceFishCoinRate\":1.0,"
            "\"rareAppearRate\":0.0,\"notificaitionIndex\":0,\"notificaitionTimes\":0,\"ownFishList\":[]}");
  DataGameFish::FishState fish = tank.Own(2);
  ASSERT_NE(fish, nullptr);
  // 10:00 is 36000 s after midnight; the day count lets a clock set back be told from midnight.
  EXPECT_NE(tank.Stored().find("\"ownFishList\":[{\"fishLevel\":2,\"recordTime\":36000,\"rewardType\":0,"
                               "\"recordDay\":19889}]"),
            std::string::npos)
      << tank.Stored();
}

TEST(DataGameFish, UpgradeTracksStepToTheirLimitsAtTheirPrices) {
  struct Case {
    Track track;
    std::vector<int> prices;
  };
  // Each price is ten times a square: 250 is 10 x 5 x 5, 360 is 10 x 6 x 6, up to 1960 for 14. The
  // tank's track goes on for five more steps to 3610, which is 10 x 19 x 19.
  const std::vector<int> rate = {250, 360, 490, 640, 810, 1000, 1210, 1440, 1690, 1960};
  std::vector<int> tankPrices = rate;
  for (int price : {2250, 2560, 2890, 3240, 3610}) tankPrices.push_back(price);
  for (const Case& c : {Case{Track::rareAppear, rate}, Case{Track::fishCoin, rate}, Case{Track::maxFish, tankPrices}}) {
    SCOPED_TRACE(static_cast<int>(c.track));
    Tank tank(1'000'000);
    int spent = 0;
    for (size_t step = 0; step < c.prices.size(); ++step) {
      SCOPED_TRACE(step);
      ASSERT_FALSE(tank.fish->IsUpgradeAtLimit(c.track));
      EXPECT_EQ(tank.fish->GetUpgradePrice(c.track), c.prices[step]);
      ASSERT_EQ(tank.fish->BuyUpgrade(c.track), DataGameFish::UpgradeResult::upgraded);
      spent += c.prices[step];
      EXPECT_EQ(tank.Coins(), 1'000'000 - spent);
    }
    EXPECT_TRUE(tank.fish->IsUpgradeAtLimit(c.track));
    // Buying at the limit must change neither the record nor the balance, so the stored text is
    // kept for comparison.
    const std::string atLimit = tank.Stored();
    EXPECT_EQ(tank.fish->BuyUpgrade(c.track), DataGameFish::UpgradeResult::atLimit);
    EXPECT_EQ(tank.Stored(), atLimit);
    EXPECT_EQ(tank.Coins(), 1'000'000 - spent);
  }
}

TEST(DataGameFish, UpgradeEndsAsStoredAndReadBack) {
  Tank tank(1'000'000);
  // Sixteen rounds are more than the longest track's 15 steps, so the last calls run into the
  // limits and must not push a value past them.
  for (int i = 0; i < 16; ++i) {
    tank.fish->BuyUpgrade(Track::fishCoin);
    tank.fish->BuyUpgrade(Track::rareAppear);
    tank.fish->BuyUpgrade(Track::maxFish);
  }
  // Ten float steps leave the production rate just below one half: the first species' hour
  // becomes 1799 s, not 1800.
  EXPECT_EQ(tank.fish->GetFishProducePeriod(1), 1799);
  // The same truncation on a longer period: 10800 s at just under one half gives 5399.
  EXPECT_EQ(tank.fish->GetFishProducePeriod(13), 5399);
  EXPECT_NEAR(tank.Record().rareAppearRate, 0.5f, 1e-6);
  EXPECT_EQ(tank.Record().maxFishCount, 20);
  const DataGameFishSave stored = tank.StoredRecord();
  // Exact equality, without a tolerance: a rate that changed slightly on its way through the text
  // could move a truncated period by a second after a restart.
  EXPECT_EQ(stored.reduceFishCoinRate, tank.Record().reduceFishCoinRate);
  EXPECT_EQ(stored.rareAppearRate, tank.Record().rareAppearRate);
  EXPECT_EQ(tank.fish->GetUpgradeLevel(Track::fishCoin), 10);
  EXPECT_EQ(tank.fish->GetUpgradeLevel(Track::rareAppear), 10);
}

// One coin short of each purchase: nothing is bought, nothing is written, no coin is taken.
TEST(DataGameFish, PurchaseTheBalanceCannotPayChangesNothing) {
  struct Case {
    const char* name;
    int coins;
    // Attempts the purchase and returns true if it was refused for want of coins.
    std::function<bool(DataGameFish&)> refused;
  };
  // The outer function takes the track, the inner one the tank, which does not exist until its
  // case runs.
  auto upgrade = [](Track track) {
    return [track](DataGameFish& fish) { return fish.BuyUpgrade(track) == DataGameFish::UpgradeResult::noCoin; };
  };
  const Case cases[] = {
      {"ClownFish", 199, [](DataGameFish& fish) { return fish.BuyFish(1) == DataGameFish::BuyResult::noCoin; }},
      {"rare bonus", 249, upgrade(Track::rareAppear)},
      {"production time", 249, upgrade(Track::fishCoin)},
      {"tank size", 249, upgrade(Track::maxFish)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tank tank(c.coins);
    // Without this the first ClownFish would be free, and 199 coins would be enough to get it.
    tank.fish->SetHadShowedGuide();
    const std::string before = tank.Stored();
    EXPECT_TRUE(c.refused(*tank.fish));
    EXPECT_EQ(tank.Stored(), before);
    EXPECT_EQ(tank.Coins(), c.coins);
  }
}

// With 5000 coins money is no obstacle, so the first refusals come from the level: 2 is not
// unlocked yet, and 0 is not in the catalogue but gets the same answer. Five fish at 200 leave
// 4000 coins, so the sixth is refused for lack of room.
TEST(DataGameFish, BuyingChecksLockBalanceAndCapacity) {
  Tank tank(5000);
  tank.fish->SetHadShowedGuide();
  const std::string before = tank.Stored();
  EXPECT_EQ(tank.fish->BuyFish(2), DataGameFish::BuyResult::locked);
  EXPECT_EQ(tank.fish->BuyFish(0), DataGameFish::BuyResult::locked);
  EXPECT_EQ(tank.Stored(), before);
  EXPECT_EQ(tank.Coins(), 5000);

  DataGameFish::FishState bought;
  for (int i = 0; i < 5; ++i) ASSERT_EQ(tank.fish->BuyFish(1, &bought), DataGameFish::BuyResult::bought);
  EXPECT_EQ(tank.Coins(), 5000 - 5 * 200);
  EXPECT_EQ(tank.StoredRecord().ownFishList.size(), 5u);
  // The fish handed back is the very entry in the list, not a copy, so it can be passed to the
  // calls that match by identity.
  EXPECT_EQ(bought, tank.Record().ownFishList.back());

  const std::string full = tank.Stored();
  EXPECT_EQ(tank.fish->BuyFish(1), DataGameFish::BuyResult::fullTank);
  EXPECT_EQ(tank.fish->AddFish(1), nullptr);
  EXPECT_EQ(tank.Stored(), full);
  EXPECT_EQ(tank.Coins(), 4000);
}

// The free offer depends on hadShowedGuide. While it is false, level 1 costs nothing and level 2
// keeps its price of 300. The purchase sets the flag, so the next ClownFish costs 200 and an empty
// balance is refused.
TEST(DataGameFish, FirstVisitOffersOneClownFishForNothing) {
  Tank tank(0);
  EXPECT_EQ(tank.fish->GetShopPrice(1), 0);
  EXPECT_EQ(tank.fish->GetShopPrice(2), 300);
  ASSERT_EQ(tank.fish->BuyFish(1), DataGameFish::BuyResult::bought);
  EXPECT_TRUE(tank.StoredRecord().hadShowedGuide);
  EXPECT_EQ(tank.fish->GetShopPrice(1), 200);
  EXPECT_EQ(tank.fish->BuyFish(1), DataGameFish::BuyResult::noCoin);
  EXPECT_EQ(tank.Record().ownFishList.size(), 1u);
}

// Entries are matched by address: a copy with equal fields finds nothing, and nothing is written
// for it. The shared handle keeps the first fish alive after its removal, so trying to remove it
// again is a valid call that returns false.
TEST(DataGameFish, RemovingCollectingAndTypingFindTheSameEntryOnly) {
  Tank tank;
  DataGameFish::FishState first = tank.Own(1);
  DataGameFish::FishState second = tank.Own(1);
  const DataFishStateSave lookalike = *first;  // same contents, not in the tank
  const std::string before = tank.Stored();
  EXPECT_FALSE(tank.fish->RemoveFish(&lookalike));
  tank.fish->SetRewardType(&lookalike, DataFishStateSave::RewardRare);
  tank.fish->CollectFishReward(&lookalike);
  EXPECT_EQ(tank.Stored(), before);

  EXPECT_TRUE(tank.fish->RemoveFish(first.get()));
  EXPECT_FALSE(tank.fish->RemoveFish(first.get()));
  ASSERT_EQ(tank.StoredRecord().ownFishList.size(), 1u);
  EXPECT_EQ(tank.Record().ownFishList[0], second);
}

// Level-1 fish bought at `bought`, looked at `later` seconds on: ready or not, and the progress.
TEST(DataGameFish, ProductionClockFollowsTheEnginesClock) {
  struct Case {
    const char* name;
    DateTime bought;
    int later;
    bool ready;
    float progress;
  };
  // The period at level 1 is one hour, but midnight ends it early: a fish bought at 23:30 stands
  // at 1799/3600 one second before midnight and is ready at 1800. A fish just bought shows 0.05
  // progress, not zero.
  const Case cases[] = {
      {"just bought", {2024, 6, 15, 10, 0, 0, 0}, 0, false, 0.05f},
      {"half way", {2024, 6, 15, 10, 0, 0, 0}, 1800, false, 0.5f},
      {"one second short", {2024, 6, 15, 10, 0, 0, 0}, 3599, false, 3599.0f / 3600},
      {"the hour is up", {2024, 6, 15, 10, 0, 0, 0}, 3600, true, 1},
      {"half an hour before midnight", {2024, 6, 15, 23, 30, 0, 0}, 1799, false, 1799.0f / 3600},
      {"midnight", {2024, 6, 15, 23, 30, 0, 0}, 1800, true, 1},
      {"a month on", {2024, 6, 15, 10, 0, 0, 0}, 30 * 86400, true, 1},
      {"next year's first second", {2024, 12, 31, 23, 59, 0, 0}, 60, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tank tank(0, c.bought);
    DataGameFish::FishState fish = tank.Own(1);
    tank.harness.clock().Advance(c.later);
    const DataGameFish::Production production = tank.fish->CheckFishReward(fish.get());
    EXPECT_EQ(production.ready, c.ready);
    EXPECT_FLOAT_EQ(production.progress, c.progress);
  }
}

// After a collection the recorded moment lies ahead of a clock that is set back. The check then
// starts the period again from the new now instead of taking the gap for a passed midnight, so a
// reward already paid cannot be earned by moving the clock.
TEST(DataGameFish, ClockSetBackRestartsThePeriodAndNeverPaysTwice) {
  Tank tank(0);
  DataGameFish::FishState fish = tank.Own(1);
  tank.harness.clock().Advance(3600);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 10);
  EXPECT_EQ(tank.Coins(), 10);

  // An hour back, then a day back: no reward, and the period runs from the new now.
  for (int back : {-3600, -86400}) {
    SCOPED_TRACE(back);
    // The moves add up: from 11:00 back to 10:00, then to 10:00 on the day before.
    tank.harness.clock().Advance(back);
    EXPECT_FALSE(tank.fish->CheckFishReward(fish.get()).ready);
    EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 0);
    EXPECT_EQ(tank.Coins(), 10);
    EXPECT_TRUE(tank.harness.log().Contains("the period restarts"));
  }
  const engine::DateTime restarted = tank.harness.clock().Now();
  // The restart is stored as well, so ending the game now would not bring the old time back.
  EXPECT_EQ(tank.StoredRecord().ownFishList[0]->recordTime, restarted.SecondsSinceMidnight());
  tank.harness.clock().Advance(3599);
  EXPECT_FALSE(tank.fish->CheckFishReward(fish.get()).ready);
  tank.harness.clock().Advance(1);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 10);
  EXPECT_EQ(tank.Coins(), 20);
}

TEST(DataGameFish, NewDayAfterAClockSetBackPaysNothingTwice) {
  // Collected today, then the clock goes back a day: the launch sees another day and runs the
  // new-day reset, which must leave the fish waiting out its period rather than ready again.
  Tank tank(0);
  DataGameFish::FishState fish = tank.Own(1);
  tank.harness.clock().Advance(3600);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 10);
  tank.harness.clock().Advance(-86400);
  tank.fish->ResetAllFishRewardTime();
  // ResetRecordTime is the mark that makes a fish ready. This fish was recorded on a day after the
  // current one, so the reset must pass it by.
  EXPECT_NE(tank.StoredRecord().ownFishList[0]->recordTime, DataFishStateSave::ResetRecordTime);
  EXPECT_FALSE(tank.fish->CheckFishReward(fish.get()).ready);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 0);
  EXPECT_EQ(tank.Coins(), 10);
}

// A year ahead pays one reward of 70, not one for each period gone by, and moves the record to
// that later date. Putting the clock right then counts as setting it back, so the period starts
// again and nothing is paid.
TEST(DataGameFish, ClockSetFarForwardPaysOnceAndNotAgainWhenPutRight) {
  Tank tank(0);
  DataGameFish::FishState fish = tank.Own(13);
  tank.harness.clock().Advance(365 * 86400);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 70);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 0);
  tank.harness.clock().Set(kMorning);
  EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 0);
  EXPECT_EQ(tank.Coins(), 70);
}

TEST(DataGameFish, NewDayMakesEveryEarlierFishReadyAndAllowsRemindersAgain) {
  Tank tank(0);
  DataGameFish::FishState shark = tank.Own(13);
  // Each call counts as a reminder even when the index is the same, so passing 10 twice gives 2.
  // The new day clears that count and keeps the index.
  tank.fish->SetNotificaitionIndex(10);
  tank.fish->SetNotificaitionIndex(10);
  EXPECT_EQ(tank.Record().notificaitionTimes, 2);
  // Fourteen hours after 10:00 is exactly midnight, the first second of the new day. The Shark
  // belongs to the day before, while the ClownFish bought at this second already belongs to the
  // new one.
  tank.harness.clock().Advance(14 * 3600);  // the next morning
  DataGameFish::FishState clown = tank.Own(1);
  tank.fish->ResetAllFishRewardTime();
  const DataGameFishSave stored = tank.StoredRecord();
  EXPECT_EQ(stored.notificaitionTimes, 0);
  EXPECT_EQ(stored.notificaitionIndex, 10);
  EXPECT_EQ(stored.ownFishList[0]->recordTime, DataFishStateSave::ResetRecordTime);
  EXPECT_TRUE(tank.fish->CheckFishReward(shark.get()).ready);
  // Bought after the day began: nothing to reset.
  EXPECT_FALSE(tank.fish->CheckFishReward(clown.get()).ready);
}

TEST(DataGameFish, OlderRecordWithoutADayKeepsTheMidnightRule) {
  // Written before the day was kept: a time after now can only mean midnight has passed.
  Tank tank(0, kMorning,
            "{\"hadShowedGuide\":true,\"unlockFishLevel\":1,\"maxFishCount\":5,\"reduceFishCoinRate\":1.0,"
            "\"rareAppearRate\":0.0,\"notificaitionIndex\":0,\"notificaitionTimes\":0,\"ownFishList\":["
            "{\"fishLevel\":1,\"recordTime\":80000,\"rewardType\":0},"
            "{\"fishLevel\":1,\"recordTime\":35000,\"rewardType\":0}]}");
  // Now is 36000 s into the day. The first fish's 80000 lies after that, so it is ready; the
  // second's 35000 lies 1000 s back and counts as an ordinary running period.
  const auto& list = tank.Record().ownFishList;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(tank.fish->CheckFishReward(list[0].get()).ready);
  const DataGameFish::Production running = tank.fish->CheckFishReward(list[1].get());
  EXPECT_FALSE(running.ready);
  EXPECT_FLOAT_EQ(running.progress, 1000.0f / 3600);
}

// Ten upgrades bring the rate to 0.5, where the expected share is 0.4 / 1.4, about 0.286. Over
// 2000 rounds the bounds of 0.25 and 0.33 accept 500 to 660 rare rewards, which leaves room for
// chance. Two upgrades reach only 0.1, so not one rare reward is allowed.
TEST(DataGameFish, RareBonusFollowsTheRate) {
  struct Case {
    int upgrades;
    double lowest, highest;  // share of rare rewards over many collections
  };
  // A rate at or below 0.1 never beats the draw; at 0.5 it does (0.5 - 0.1) / 1.4 of the time.
  for (const Case c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{10, 0.25, 0.33}}) {
    SCOPED_TRACE(c.upgrades);
    Tank tank(1'000'000);
    for (int i = 0; i < c.upgrades; ++i) tank.fish->BuyUpgrade(Track::rareAppear);
    DataGameFish::FishState fish = tank.Own(1);
    const int wandsBefore = tank.Wands();
    constexpr int kRounds = 2000;
    int rare = 0;
    for (int i = 0; i < kRounds; ++i) {
      // A whole period has to pass before each collection; otherwise the payout would be 0 coins
      // and the round would not test the draw.
      tank.harness.clock().Advance(3600);
      const DataGameFish::Payout payout = tank.fish->CollectReward(fish.get());
      ASSERT_EQ(payout.coins, 10);
      rare += payout.rare ? 1 : 0;
    }
    EXPECT_GE(rare, c.lowest * kRounds);
    EXPECT_LE(rare, c.highest * kRounds);
    // The wands are checked against the number of rare payouts, so a bonus reported but not
    // credited would show up here.
    EXPECT_EQ(tank.Wands(), wandsBefore + rare * DataGameFish::RareBonusWands);
  }
}

// A reward type already decided must outlast the game being closed, or a restart would allow a
// second draw. Collecting sets it back to undecided for the next period.
TEST(DataGameFish, DecidedRewardTypeSurvivesARestartUntilCollected) {
  std::string record;
  {
    // The inner scope ends the first launch before the second begins, and the stored text is all
    // that passes between them. The later Tank starts at 11:00, one hour after the purchase, so
    // the level 1 reward is ready.
    Tank tank(0);
    tank.fish->SetHadShowedGuide();
    DataGameFish::FishState fish = tank.fish->AddFish(1);
    tank.fish->SetRewardType(fish.get(), DataFishStateSave::RewardRare);
    record = tank.Stored();
  }
  Tank later(0, {2024, 6, 15, 11, 0, 0, 0}, record);
  const DataFishStateSave* fish = later.Record().ownFishList.at(0).get();
  EXPECT_EQ(later.fish->CheckFishReward(fish).rewardType, DataFishStateSave::RewardRare);
  const DataGameFish::Payout payout = later.fish->CollectReward(fish);
  EXPECT_TRUE(payout.rare);
  EXPECT_EQ(later.StoredRecord().ownFishList[0]->rewardType, DataFishStateSave::RewardUndecided);
}

// A sale pays half the price plus the production reward if it is ready. After the full three hours
// a Shark brings 750 + 70; one second earlier it brings 750 alone.
TEST(DataGameFish, SellingPaysHalfThePricePlusAReadyReward) {
  struct Case {
    int level;
    int wait;
    int paid;
  };
  for (const Case c : {Case{13, 3 * 3600, 750 + 70}, Case{13, 3 * 3600 - 1, 750}, Case{4, 0, 250}}) {
    // Packs level and wait into one number for the failure message: 13 and 10800 give 1310800.
    SCOPED_TRACE(c.level * 100000 + c.wait);
    Tank tank(0);
    tank.fish->SetUnlockFishLevel(13);
    DataGameFish::FishState fish = tank.Own(c.level);
    tank.harness.clock().Advance(c.wait);
    const std::optional<DataGameFish::Payout> payout = tank.fish->SellFish(fish.get());
    ASSERT_TRUE(payout.has_value());
    EXPECT_EQ(payout->coins, c.paid);
    EXPECT_EQ(tank.Coins(), c.paid);
    EXPECT_TRUE(tank.StoredRecord().ownFishList.empty());
    // Sold once: neither a second sale nor a collection pays.
    EXPECT_FALSE(tank.fish->SellFish(fish.get()).has_value());
    // An owned fish would be ready after another day. This one is no longer in the tank, so the
    // handle still held pays nothing.
    tank.harness.clock().Advance(86400);
    EXPECT_EQ(tank.fish->CollectReward(fish.get()).coins, 0);
    EXPECT_EQ(tank.Coins(), c.paid);
  }
}

TEST(DataGameFish, UnlockedLevelFollowsTheWinCount) {
  struct Case {
    int wins;
    int level;          // after the start-up repair
    int newlyUnlocked;  // by the win that made the count, or 0
  };
  // The repair raises the level to the highest one whose win count has been reached: 59 wins pass
  // 20 and 40, giving level 3. LevelUnlockedAtWins answers at the exact count alone, so 60 gives 4
  // while 59 and 1000 give 0.
  for (const Case c : {Case{0, 1, 0}, Case{19, 1, 0}, Case{20, 2, 2}, Case{59, 3, 0}, Case{60, 4, 4}, Case{240, 13, 13},
                       Case{1000, 13, 0}}) {
    SCOPED_TRACE(c.wins);
    Tank tank;
    tank.fish->FixUnlockFishLevel(c.wins);
    EXPECT_EQ(tank.StoredRecord().unlockFishLevel, c.level);
    EXPECT_EQ(tank.fish->LevelUnlockedAtWins(c.wins), c.newlyUnlocked);
    EXPECT_TRUE(tank.fish->IsFishUnlocked(c.level));
    EXPECT_FALSE(tank.fish->IsFishUnlocked(c.level + 1));
  }
  Tank tank;
  // Clearing the log leaves just the repair's own lines to compare. Starting from level 1, it
  // climbs one level at a time and logs each step.
  tank.harness.log().Clear();
  tank.fish->FixUnlockFishLevel(59);
  EXPECT_EQ(tank.harness.log().Texts(engine::LogChannel::Info),
            (std::vector<std::string>{"Fix unlock fish level to 2", "Fix unlock fish level to 3"}));
  // A level once unlocked stays unlocked.
  tank.fish->SetUnlockFishLevel(2);
  EXPECT_EQ(tank.StoredRecord().unlockFishLevel, 3);
}

// The texts fail in different ways: one is cut off, one is an array instead of an object, and the
// others parse but hold a null entry, a level outside the catalogue or a number beyond its limit.
// One bad value discards the whole record. The profile is stored separately, so the 321 coins
// remain.
TEST(DataGameFish, DamagedRecordIsKeptAsideAndTheTankStartsAnew) {
  const char* damaged[] = {
      "{\"hadShowedGuide\":true,\"ownFishList\":[{\"fishLevel\":",
      "{\"maxFishCount\":99}",
      "{\"ownFishList\":[null]}",
      "{\"ownFishList\":[{\"fishLevel\":14}]}",
      "{\"reduceFishCoinRate\":0.2}",
      "[1,2,3]",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Tank tank(321, kMorning, text);
    EXPECT_EQ(tank.harness.prefs().GetString("DataGameFishSave.corrupt"), text);
    EXPECT_TRUE(tank.harness.log().Contains(engine::LogChannel::Error, kFishKey));
    // Comparing both records as text covers all stored fields at once, and a failure shows which
    // one differs.
    EXPECT_EQ(RecordJson::ToText(tank.StoredRecord()), RecordJson::ToText(DataGameFishSave{}));
    EXPECT_EQ(tank.Coins(), 321);
  }
}

}  // namespace
