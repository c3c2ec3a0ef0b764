#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/foundation/Singleton.h"
#include "game/player/DataFBShareSave.h"
#include "game/player/DataGameUserSave.h"

// The player's profile: last launch day, login-day counter, coins, magic wands,
// unlock flags and the coins earned since the last new day; plus the day of the
// last share. Loads both records when first touched and writes the whole record
// after every change.
class DataGameUser : public Singleton<DataGameUser> {
 public:
  // The record keys.
  static constexpr const char* DataGameUserSaveName = "DataGameUserSave";
  static constexpr const char* DataFBShareSaveName = "DataFBShareSave";
  // Where the earnings report goes: an analytics event name and its value.
  using EventSink = std::function<void(const std::string& name, const std::string& value)>;

  DataGameUserSave dataGameUserSave;  // loaded on Awake
  DataFBShareSave dataFBShareSave;    // loaded on Awake

  // The profile record (callers read its fields directly).
  const DataGameUserSave& GetDataGameUser() const { return dataGameUserSave; }
  // The share record.
  const DataFBShareSave& GetDataFBShareSave() const { return dataFBShareSave; }

  // Adds coins (negative to spend; only earnings count towards oneDayCoin) and
  // saves.
  void SetCoin(int num);
  // Adds wands (negative to use) and saves. Callers check the balance before
  // spending.
  void SetMagicWandNum(int num);
  // A new day: stores today's day and month, advances the login-day
  // counter 1..7, saves.
  void SetUserhDailyTime();
  // Marks the daily challenge unlocked and saves.
  void UnlockDaily();
  // Marks the aquarium as opened once; saves only on the first call.
  void UnlockSeavale();
  // The new day's earnings report through send, then clears the counter. The
  // first new day after installation only arms the report. Does not save: the
  // next save carries it.
  void RecordLastDayCoin(const EventSink& send);
  // Whether the player has not shared yet today.
  bool CanShare() const;
  // Remembers today as the day of the last share and saves the share record.
  void SetUserShareTime();

  // Write the profile record, the share record.
  void Save();
  void SaveFB();

  // The earnings report's value for a count of coins, none when nothing is to
  // be sent.
  static std::optional<std::string> LastDayCoinText(int coins);
  // A profile as a first launch on that date makes it: yesterday's day of the
  // month, so the first launch is always a new day (day 0 on the 1st, which no
  // real date matches).
  static DataGameUserSave NewProfile(int todayDay, int todayMonth);

 protected:
  // Loads both records; a missing or damaged one is rebuilt from today's date
  // and saved at once.
  void Awake() override;
};
