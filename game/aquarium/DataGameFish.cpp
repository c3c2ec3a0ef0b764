/*
 * Holds the player's fish tank: prices and periods by level, the fish owned, their production
 * clocks, and the upgrades. InitData loads the record and fills the level tables, and must run
 * before the table getters are used. A purchase or payout checks its conditions first, then
 * changes the tank and the player's balance inside one RecordStore batch. CheckFishReward decides
 * whether a period has run out; CollectReward and SellFish build on its answer. Fish are
 * identified by the address of their entry in ownFishList, so callers pass back the pointers they
 * were given.
 */
#include "game/aquarium/DataGameFish.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordStore.h"
#include "game/player/DataGameUser.h"

namespace {

// One row per fish level, with level 1 at index 0; hours is the production period before the
// upgrade rate shortens it.
struct Species {
  const char* className;
  const char* nameKey;
  float hours;
};

// Level 9's key is not its class name, and level 13's key is spelt as the term table has it.
constexpr std::array<Species, DataGameFish::FishLevelCount> kSpecies{{
    {"ClownFish", "FISH_CLOWNFISH", 1.0f},
    {"Tunas", "FISH_TUNAS", 1.0f},
    {"SmallYellowCroaker", "FISH_YELLOWCROAKER", 1.0f},
    {"Catfish", "FISH_CATFISH", 1.5f},
    {"LanternFish", "FISH_LANTERNFISH", 1.5f},
    {"SwordFish", "FISH_SWORDFISH", 1.5f},
    {"AngelFish", "FISH_ANGELFISH", 2.0f},
    {"Puffer", "FISH_PUFFER", 2.0f},
    {"SquareFish", "FISH_GURNARD", 2.0f},
    {"ElectricSquid", "FISH_ELECTRICSQUID", 2.5f},
    {"LionFish", "FISH_LIONFISH", 2.5f},
    {"Turtle", "FISH_TURTLE", 2.5f},
    {"Shark", "FISH_SHARJ", 3.0f},
}};

constexpr int kFirstPrice = 200, kPriceStep = 100, kTopPrice = 1500;
constexpr int kFirstCoins = 10, kCoinsStep = 5;
constexpr int kWinsPerLevel = 20;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kNewTankCapacity = 5;
// The rare bonus wins when the rate beats a draw from this range, so a rate at or below its
// bottom never wins.
constexpr float kRareDrawMin = 0.1f, kRareDrawMax = 1.5f;
// Upgrade prices: (level + 5)^2 x 10 on the rate tracks, capacity^2 x 10 on the tank.
constexpr int kRatePriceOffset = 5, kPriceFactor = 10;

bool ValidLevel(int level, const char* operation) {
  if (level >= 1 && level <= DataGameFish::FishLevelCount) return true;
  engine::Log::Warning(std::string("DataGameFish.") + operation + ": no fish level " + std::to_string(level));
  return false;
}

// Without a clock service every call returns the same moment, so periods do not advance, but
// callers need no special case.
engine::DateTime Now() {
  if (const engine::Clock* clock = engine::Services::Current().clock) return clock->Now();
  engine::Log::Warning("DataGameFish: no clock service installed; using midnight of " +
                       std::to_string(engine::DateTime{}.year) + "-01-01 as now");
  return engine::DateTime{};
}

// The local date as a day count, so that dates compare across months and years.
int DayNumber(const engine::DateTime& when) {
  // Taking off the time of day first gives the same number for the whole day: 90000 s at 3600 s
  // past midnight is 86400 / 86400 = day 1.
  return static_cast<int>((when.UnixSeconds() - when.SecondsSinceMidnight()) / kSecondsPerDay);
}

// Amounts are signed: purchases pass the negated price, payouts pass positive coins and wands.
// Without a user nothing is booked.
void PayProfile(int coins, int wands) {
  DataGameUser* user = DataGameUser::Instance();
  if (!user) return;
  if (coins != 0) user->SetCoin(coins);
  if (wands != 0) user->SetMagicWandNum(wands);
}

// With no user the balance is 0, which still covers a price of 0.
int Balance() {
  const DataGameUser* user = DataGameUser::Instance();
  return user ? user->GetDataGameUser().coin : 0;
}

}  // namespace

std::string DataGameFish::FishClassName(int level) {
  return level >= 1 && level <= FishLevelCount ? kSpecies[level - 1].className : "";
}

std::string DataGameFish::FishNameKey(int level) {
  return level >= 1 && level <= FishLevelCount ? kSpecies[level - 1].nameKey : "";
}

void DataGameFish::InitData() {
  const std::optional<DataGameFishSave> stored = [] {
    try {
      // A record that cannot be parsed is treated like one that does not exist, so the branch
      // below writes a new tank.
      return RecordStore::Load<DataGameFishSave>(DataGameFishSaveName);
    } catch (const RecordParseError&) {
      // Kept aside and logged by the store; the tank starts anew.
      return std::optional<DataGameFishSave>{};
    }
  }();
  if (stored) {
    data = *stored;
  } else {
    data = DataGameFishSave{};
    data.maxFishCount = kNewTankCapacity;
    Save();
  }

  // Cleared first, so that a second InitData does not append another set of rows behind the ones
  // the getters read.
  fishCostNumList.clear();
  fishProduceCoinList.clear();
  fishUnlockLevelList.clear();
  fishProduceTimeList.clear();
  for (int level = 1; level <= FishLevelCount; ++level) {
    // Prices rise by 100 from 200 at level 1 to 1300 at level 12; the top level breaks the row and
    // costs 1500.
    fishCostNumList.push_back(level == FishLevelCount ? kTopPrice : kFirstPrice + kPriceStep * (level - 1));
    fishProduceCoinList.push_back(kFirstCoins + kCoinsStep * (level - 1));
    // Level 1 needs 0 wins, level 2 needs 20 and level 13 needs 240. The list must stay ascending,
    // as FixUnlockFishLevel stops at the first level not reached.
    fishUnlockLevelList.push_back(kWinsPerLevel * (level - 1));
    fishProduceTimeList.push_back(kSpecies[level - 1].hours);
  }
}

void DataGameFish::Save() { GameSaveData::Save(DataGameFishSaveName, data); }

int DataGameFish::GetFishCostNum(int level) const {
  // The check covers the level's range, not the table's size, so the tables must have been filled
  // by InitData.
  return ValidLevel(level, "GetFishCostNum") ? fishCostNumList[level - 1] : 0;
}

int DataGameFish::GetFishProduceCoin(int level) const {
  return ValidLevel(level, "GetFishProduceCoin") ? fishProduceCoinList[level - 1] : 0;
}

int DataGameFish::GetFishUnlockLevel(int level) const {
  return ValidLevel(level, "GetFishUnlockLevel") ? fishUnlockLevelList[level - 1] : 0;
}

float DataGameFish::GetFishProduceTime(int level, bool issecond) const {
  if (!ValidLevel(level, "GetFishProduceTime")) return 0;
  const float hours = fishProduceTimeList[level - 1];
  return issecond ? hours * kSecondsPerHour : hours;
}

int DataGameFish::GetShopPrice(int level) const {
  // The first level costs nothing until hadShowedGuide is set, which BuyFish does when the free
  // fish is taken.
  return level == 1 && !data.hadShowedGuide ? 0 : GetFishCostNum(level);
}

int DataGameFish::GetFishProducePeriod(int level) const {
  const int duration = static_cast<int>(GetFishProduceTime(level, true));
  // The rate scales the base period, and a fraction of a second is dropped: level 4 has 1.5 h =
  // 5400 s, so a rate of 0.5 gives 2700 s.
  return static_cast<int>(static_cast<float>(duration) * data.reduceFishCoinRate);
}

int DataGameFish::GetUpgradeLevel(UpgradeTrack track) const {
  switch (track) {
    case UpgradeTrack::rareAppear:
      return static_cast<int>(data.rareAppearRate / RateStep);
    case UpgradeTrack::fishCoin:
      // This rate falls from 1 as the track is upgraded, so its level is the distance from 1 in
      // steps. The tank track below uses the capacity itself as its level.
      return static_cast<int>((1.0f - data.reduceFishCoinRate) / RateStep);
    case UpgradeTrack::maxFish:
      return data.maxFishCount;
  }
  return 0;
}

bool DataGameFish::IsUpgradeAtLimit(UpgradeTrack track) const {
  switch (track) {
    case UpgradeTrack::rareAppear:
      // The negated comparisons here and below also count a rate that is not a number as being at
      // the limit, so it cannot be upgraded further.
      return !(data.rareAppearRate < RateLimit);
    case UpgradeTrack::fishCoin:
      return !(data.reduceFishCoinRate > RateLimit);
    case UpgradeTrack::maxFish:
      return data.maxFishCount >= MaxFishCountLimit;
  }
  return true;
}

int DataGameFish::GetUpgradePrice(UpgradeTrack track) const {
  const int level = GetUpgradeLevel(track);
  // A rate track at level 0 costs 5 x 5 x 10 = 250 and at level 1 costs 360; a tank with room for
  // 5 costs 250 as well.
  const int base = track == UpgradeTrack::maxFish ? level : level + kRatePriceOffset;
  return base * base * kPriceFactor;
}

bool DataGameFish::UpgradeMaxFishCount() {
  // Raises the capacity without charging for it, as the two rate methods below do for theirs;
  // BuyUpgrade takes the payment.
  if (IsUpgradeAtLimit(UpgradeTrack::maxFish)) return false;
  data.maxFishCount += 1;
  Save();
  return true;
}

bool DataGameFish::UpgradeFishCoinRate() {
  if (IsUpgradeAtLimit(UpgradeTrack::fishCoin)) return false;
  data.reduceFishCoinRate -= RateStep;
  Save();
  return true;
}

bool DataGameFish::UpgradeRareAppearRate() {
  if (IsUpgradeAtLimit(UpgradeTrack::rareAppear)) return false;
  data.rareAppearRate += RateStep;
  Save();
  return true;
}

DataGameFish::UpgradeResult DataGameFish::BuyUpgrade(UpgradeTrack track) {
  if (IsUpgradeAtLimit(track)) return UpgradeResult::atLimit;
  // Read before the upgrade, which raises the level and with it the price of the next step.
  const int price = GetUpgradePrice(track);
  if (Balance() < price) return UpgradeResult::noCoin;
  RecordStore::Batch batch;
  switch (track) {
    case UpgradeTrack::rareAppear:
      UpgradeRareAppearRate();
      break;
    case UpgradeTrack::fishCoin:
      UpgradeFishCoinRate();
      break;
    case UpgradeTrack::maxFish:
      UpgradeMaxFishCount();
      break;
  }
  PayProfile(-price, 0);
  batch.Commit();
  return UpgradeResult::upgraded;
}

// Starts a new period now and forgets the drawn reward. It does not save, so each caller does that
// after its own changes.
void DataGameFish::Restart(DataFishStateSave& fish) {
  const engine::DateTime now = Now();
  fish.recordTime = now.SecondsSinceMidnight();
  fish.recordDay = DayNumber(now);
  fish.rewardType = DataFishStateSave::RewardUndecided;
}

DataGameFish::FishState DataGameFish::AddFish(int fishLevel) {
  if (!ValidLevel(fishLevel, "AddFish")) return nullptr;
  // Null means a full tank here and an unknown level above. On success the caller shares the very
  // object held in the list, so later changes to the fish show through both.
  if (static_cast<int>(data.ownFishList.size()) >= data.maxFishCount) return nullptr;
  auto fish = std::make_shared<DataFishStateSave>();
  fish->fishLevel = fishLevel;
  Restart(*fish);
  data.ownFishList.push_back(fish);
  Save();
  return fish;
}

DataFishStateSave* DataGameFish::Find(const DataFishStateSave* fishstate) {
  // The given pointer is compared but not followed, so one to a fish already removed is simply not
  // found.
  for (const FishState& fish : data.ownFishList)
    if (fish.get() == fishstate) return fish.get();
  return nullptr;
}

bool DataGameFish::RemoveFish(const DataFishStateSave* fishstate) {
  auto it = std::find_if(data.ownFishList.begin(), data.ownFishList.end(),
                         [fishstate](const FishState& fish) { return fish.get() == fishstate; });
  if (fishstate == nullptr || it == data.ownFishList.end()) return false;
  data.ownFishList.erase(it);
  Save();
  return true;
}

void DataGameFish::CollectFishReward(const DataFishStateSave* fishstate) {
  DataFishStateSave* fish = Find(fishstate);
  if (!fish) return;
  // Restarts the clock without paying anything; CollectReward is the method that pays.
  Restart(*fish);
  Save();
}

void DataGameFish::SetRewardType(const DataFishStateSave* fishstate, int rewardtype) {
  DataFishStateSave* fish = Find(fishstate);
  if (!fish) return;
  if (rewardtype < DataFishStateSave::RewardUndecided || rewardtype > DataFishStateSave::RewardCoins) {
    engine::Log::Warning("DataGameFish.SetRewardType: no reward type " + std::to_string(rewardtype));
    return;
  }
  fish->rewardType = rewardtype;
  Save();
}

DataGameFish::BuyResult DataGameFish::BuyFish(int fishLevel, FishState* bought) {
  if (!ValidLevel(fishLevel, "BuyFish") || !IsFishUnlocked(fishLevel)) return BuyResult::locked;
  // The checks run in the order lock, price, space, so a player short of coins gets noCoin even
  // when the tank is full.
  const int price = GetShopPrice(fishLevel);
  if (Balance() < price) return BuyResult::noCoin;
  if (static_cast<int>(data.ownFishList.size()) >= data.maxFishCount) return BuyResult::fullTank;
  RecordStore::Batch batch;
  // Cannot be null here, because the level and the free space were checked above.
  FishState fish = AddFish(fishLevel);
  // The free fish is offered once: a crash after taking it never offers it again.
  if (price == 0) data.hadShowedGuide = true;
  // AddFish saved before the guide flag was set, so this second save is what stores the flag.
  Save();
  PayProfile(-price, 0);
  batch.Commit();
  if (bought) *bought = fish;
  return BuyResult::bought;
}

// More than a query: it may restart and save a fish whose clock went back, and for a ready fish it
// draws and saves the reward. An unknown fish gives a default Production.
DataGameFish::Production DataGameFish::CheckFishReward(const DataFishStateSave* fishstate) {
  DataFishStateSave* fish = Find(fishstate);
  if (!fish) return {};
  Production production;
  // At least one second, as progress is divided by the period below.
  const int period = std::max(1, GetFishProducePeriod(fish->fishLevel));
  const engine::DateTime now = Now();
  const int nowSeconds = now.SecondsSinceMidnight();
  int elapsed = nowSeconds - fish->recordTime;
  // Tested first, because the reset value of 86400 lies past the last second of a day, 86399, and
  // is not a real start time.
  if (fish->recordTime >= DataFishStateSave::ResetRecordTime) {
    production.ready = true;  // a new day began since the period started
  } else if (fish->recordDay == 0) {
    production.ready = elapsed < 0 || elapsed >= period;  // an older record: midnight only shows as a step back
  } else if (fish->recordDay < DayNumber(now)) {
    // A change of date is enough, whatever the period: a fish started at 23:50 is ready at 00:10.
    production.ready = true;
  } else if (fish->recordDay > DayNumber(now) || elapsed < 0) {
    // The clock was set back past the period's start: it runs again from now rather than
    // paying for time that did not pass.
    engine::Log::Warning("DataGameFish: the clock went back before a fish's period began; the period restarts");
    Restart(*fish);
    Save();
    elapsed = 0;
  } else {
    production.ready = elapsed >= period;
  }
  if (production.ready) {
    production.progress = 1.0f;
    // Drawing the reward now lets the caller show it, and since RewardOf stores it, collecting
    // later pays the same kind.
    production.rewardType = RewardOf(*fish).rare ? DataFishStateSave::RewardRare : DataFishStateSave::RewardCoins;
  } else {
    // With a start at 36000, a period of 3600 and the time at 37800, 1800 seconds have passed and
    // progress is 0.5. Early values are lifted to MinProgress.
    production.progress = std::clamp(static_cast<float>(elapsed) / static_cast<float>(period), MinProgress, 1.0f);
  }
  return production;
}

DataGameFish::Payout DataGameFish::RewardOf(DataFishStateSave& fish) {
  // Drawn once per period: a stored result is reused until Restart clears it, so checking again
  // cannot change the reward.
  if (fish.rewardType == DataFishStateSave::RewardUndecided) {
    engine::Random* random = engine::Services::Current().random;
    const float draw = random ? random->Range(kRareDrawMin, kRareDrawMax) : kRareDrawMax;
    // At a rate of 0.5 a draw of 0.3 wins the rare bonus and one of 0.6 does not. Without a random
    // service the draw is 1.5, which a rate up to 1.5 does not beat.
    fish.rewardType = data.rareAppearRate > draw ? DataFishStateSave::RewardRare : DataFishStateSave::RewardCoins;
    Save();
  }
  // The coins are part of both kinds of reward; a rare one adds its wands on top of them.
  return {GetFishProduceCoin(fish.fishLevel), fish.rewardType == DataFishStateSave::RewardRare};
}

DataGameFish::Payout DataGameFish::CollectReward(const DataFishStateSave* fishstate) {
  if (!CheckFishReward(fishstate).ready) return {};
  // Not null, since a fish missing from the tank was not reported as ready.
  DataFishStateSave* fish = Find(fishstate);
  RecordStore::Batch batch;
  // Must come before Restart, which resets the reward type that the payout is read from.
  const Payout payout = RewardOf(*fish);
  Restart(*fish);
  Save();
  PayProfile(payout.coins, payout.rare ? RareBonusWands : 0);
  batch.Commit();
  return payout;
}

std::optional<DataGameFish::Payout> DataGameFish::SellFish(const DataFishStateSave* fishstate) {
  if (!Find(fishstate)) return std::nullopt;
  const bool ready = CheckFishReward(fishstate).ready;
  DataFishStateSave* fish = Find(fishstate);
  RecordStore::Batch batch;
  // A fish whose period is still running brings just its sale price; a ready one adds its waiting
  // reward.
  Payout payout = ready ? RewardOf(*fish) : Payout{};
  payout.coins += GetFishSaleNum(fish->fishLevel);
  engine::Log::Info("DataGameFish: fish " + std::to_string(fish->fishLevel) + " sold for " +
                    std::to_string(payout.coins) + " coins");
  // Removing drops the list's hold on the fish and may destroy it, so its level and reward are
  // read before this and the pointer is not used afterwards.
  RemoveFish(fish);
  PayProfile(payout.coins, payout.rare ? RareBonusWands : 0);
  batch.Commit();
  return payout;
}

void DataGameFish::SetHadShowedGuide() {
  data.hadShowedGuide = true;
  Save();
}

void DataGameFish::SetUnlockFishLevel(int fishlevel) {
  if (!ValidLevel(fishlevel, "SetUnlockFishLevel")) return;
  // The unlocked level does not go down through here: a lower one is logged and ignored, while an
  // equal one is accepted and saved again.
  if (fishlevel < data.unlockFishLevel) {
    engine::Log::Warning("DataGameFish.SetUnlockFishLevel: level " + std::to_string(fishlevel) + " is below the " +
                         std::to_string(data.unlockFishLevel) + " already unlocked; kept");
    return;
  }
  data.unlockFishLevel = fishlevel;
  Save();
}

void DataGameFish::FixUnlockFishLevel(int winTimes) {
  for (int level = 1; level <= static_cast<int>(fishUnlockLevelList.size()); ++level) {
    // With 45 wins the thresholds 0, 20 and 40 are met and 60 is not, so levels 1 to 3 are
    // unlocked where they were missing.
    if (winTimes < fishUnlockLevelList[level - 1]) break;
    if (data.unlockFishLevel >= level) continue;
    engine::Log::Info("Fix unlock fish level to " + std::to_string(level));
    SetUnlockFishLevel(level);
  }
}

int DataGameFish::LevelUnlockedAtWins(int winTimes) const {
  // Level 1 has a threshold of 0 wins, so without this check a player with no wins would seem to
  // have just unlocked it.
  if (winTimes <= 0) return 0;
  // Exact matches count, so a level is reported at the win that reaches it: 40 wins give level 3,
  // 41 give 0.
  const auto it = std::find(fishUnlockLevelList.begin(), fishUnlockLevelList.end(), winTimes);
  return it == fishUnlockLevelList.end() ? 0 : static_cast<int>(it - fishUnlockLevelList.begin()) + 1;
}

void DataGameFish::ResetAllFishRewardTime() {
  const int today = DayNumber(Now());
  for (const FishState& fish : data.ownFishList) {
    // A period that began today or later (a clock set back) has no new day behind it.
    if (fish->recordDay != 0 && fish->recordDay >= today) continue;
    // Marks the reward as ready for CheckFishReward. recordDay keeps the old date, and both fields
    // are set anew when the fish is restarted.
    fish->recordTime = DataFishStateSave::ResetRecordTime;
  }
  data.notificaitionTimes = 0;
  Save();
}

void DataGameFish::SetNotificaitionIndex(int index) {
  data.notificaitionIndex = index;
  // Counts the calls since the last ResetAllFishRewardTime, which sets the count back to 0 but
  // leaves the index as it was.
  data.notificaitionTimes += 1;
  Save();
}
