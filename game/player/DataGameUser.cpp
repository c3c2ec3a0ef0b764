#include "game/player/DataGameUser.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordParseError.h"
#include "game/foundation/RecordStore.h"
#include "game/solitaire/Define.h"

namespace {

constexpr int kLoginCycleDays = 7;
constexpr int kBucketWidth = 50;
constexpr int kFirstBucketTop = 55;
constexpr int kLastBucketTop = 505;

engine::DateTime Today() {
  if (engine::Clock* clock = engine::Services::Current().clock) return clock->Now();
  engine::Log::Warning("DataGameUser: no clock service installed; using " + std::to_string(engine::DateTime{}.year) +
                       "-01-01 as today");
  return engine::DateTime{};
}

// The stored record, or none when it is absent or cannot be read (RecordStore
// keeps a damaged text aside and logs it).
template <class T>
std::optional<T> LoadStored(const char* name) {
  try {
    return RecordStore::Load<T>(name);
  } catch (const RecordParseError&) {
    return std::nullopt;
  }
}

// Every spender checks the balance first; a spend beyond it is a fault of the caller and is
// refused rather than stored as a debt. Earnings stop at the largest balance.
std::optional<int> Changed(const char* operation, const char* unit, int balance, int num) {
  const int changed = engine::SaturatingAdd(balance, num);
  if (changed >= 0) return changed;
  engine::Log::Warning(std::string("DataGameUser.") + operation + ": taking " +
                       std::to_string(-static_cast<int64_t>(num)) + " of " + std::to_string(balance) + " " + unit +
                       " refused");
  return std::nullopt;
}

}  // namespace

DataGameUserSave DataGameUser::NewProfile(int todayDay, int todayMonth) {
  DataGameUserSave profile;
  profile.day = todayDay - 1;
  profile.month = todayMonth;
  return profile;
}

void DataGameUser::Awake() {
  const engine::DateTime today = Today();
  if (std::optional<DataGameUserSave> stored = LoadStored<DataGameUserSave>(DataGameUserSaveName)) {
    dataGameUserSave = *stored;
  } else {
    dataGameUserSave = NewProfile(today.day, today.month);
    Save();
  }
  engine::Log::Info(std::string("can record ? ") + (dataGameUserSave.canRecord ? "True" : "False"));

  if (std::optional<DataFBShareSave> stored = LoadStored<DataFBShareSave>(DataFBShareSaveName)) {
    dataFBShareSave = *stored;
  } else {
    // Yesterday, so that sharing is open on the first day.
    dataFBShareSave.shareTime = today.day - 1;
    SaveFB();
  }
}

void DataGameUser::SetCoin(int num) {
  const std::optional<int> coin = Changed("SetCoin", "coins", dataGameUserSave.coin, num);
  if (!coin) return;
  dataGameUserSave.coin = *coin;
  if (num > 0) dataGameUserSave.oneDayCoin = engine::SaturatingAdd(dataGameUserSave.oneDayCoin, num);
  Save();
}

void DataGameUser::SetMagicWandNum(int num) {
  const std::optional<int> wands = Changed("SetMagicWandNum", "wands", dataGameUserSave.magicWandNum, num);
  if (!wands) return;
  dataGameUserSave.magicWandNum = *wands;
  Save();
}

void DataGameUser::SetUserhDailyTime() {
  const engine::DateTime today = Today();
  dataGameUserSave.day = today.day;
  dataGameUserSave.month = today.month;
  // Advances once per calendar day with a launch; days without one neither
  // reset nor count. A stored counter outside the cycle (an edited record)
  // restarts it as well.
  const int dayTime = dataGameUserSave.dayTime;
  dataGameUserSave.dayTime = dayTime >= 1 && dayTime < kLoginCycleDays ? dayTime + 1 : 1;
  Save();
}

void DataGameUser::UnlockDaily() {
  dataGameUserSave.isUnlockDaily = true;
  Save();
}

void DataGameUser::UnlockSeavale() {
  if (dataGameUserSave.isUnlockSeavale) return;
  dataGameUserSave.isUnlockSeavale = true;
  Save();
}

// Buckets are 50 coins wide with tops 55, 105, ..., 505, and each bucket holds
// its top: a count goes to the first bucket whose top it does not exceed. So 55
// reads "5 to 55 coins" and 56 "55 to 105 coins"; 1 to 5 coins, below the first
// bucket's bottom, also read "5 to 55 coins". Above 505 it is "more 505 coins".
// Nothing is sent for no coins, nor for a negative count, which only an edited
// record can hold.
std::optional<std::string> DataGameUser::LastDayCoinText(int coins) {
  if (coins == 0) return std::nullopt;
  if (coins < 0) {
    engine::Log::Warning("DataGameUser.RecordLastDayCoin: negative earnings " + std::to_string(coins) +
                         " not reported");
    return std::nullopt;
  }
  if (coins > kLastBucketTop) return std::string("more 505 coins");
  int top = kFirstBucketTop;
  while (coins > top) top += kBucketWidth;
  return std::to_string(top - kBucketWidth) + " to " + std::to_string(top) + " coins";
}

void DataGameUser::RecordLastDayCoin(const EventSink& send) {
  // The first new day after installation has no full day behind it: keep its
  // earnings for the next report.
  if (!dataGameUserSave.canRecord) {
    dataGameUserSave.canRecord = true;
    return;
  }
  if (std::optional<std::string> text = LastDayCoinText(dataGameUserSave.oneDayCoin)) {
    if (send) send(Define::UMENG_LAST_DAY_EARN_COIN, *text);
  }
  dataGameUserSave.oneDayCoin = 0;
}

bool DataGameUser::CanShare() const { return Today().day != dataFBShareSave.shareTime; }

void DataGameUser::SetUserShareTime() {
  dataFBShareSave.shareTime = Today().day;
  SaveFB();
}

void DataGameUser::Save() { GameSaveData::Save(DataGameUserSaveName, dataGameUserSave); }

void DataGameUser::SaveFB() { GameSaveData::Save(DataFBShareSaveName, dataFBShareSave); }
