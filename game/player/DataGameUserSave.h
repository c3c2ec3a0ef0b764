#pragma once

#include <limits>
#include <string>

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"

// The player's profile record, stored under "DataGameUserSave". A default-made
// record holds the values a stored text falls back to for a missing member; a
// new profile also takes today's date (DataGameUser::NewProfile).
class DataGameUserSave {
 public:
  int day = 0;      // day of the month of the last new-day launch
  int month = 0;    // month (1 to 12) of the last new-day launch
  int dayTime = 0;  // login-day counter, 1 to 7 once the first launch has been handled
  int coin = 0;
  int magicWandNum = 3;
  bool isUnlockDaily = false;
  bool isUnlockSeavale = false;
  bool canRecord = false;  // false only until the first new day has been handled
  int oneDayCoin = 0;      // coins earned since the last earnings report

  QB_FIELDS(day, month, dayTime, coin, magicWandNum, isUnlockDaily, isUnlockSeavale, canRecord, oneDayCoin)

  // Balances never go below zero and dates are dates. A login counter outside its cycle is
  // not damage: the next new day restarts the cycle.
  std::string RangeProblem() const {
    constexpr int kMax = std::numeric_limits<int>::max();
    return FirstOutOfRange({{"day", day, 0, 31},
                            {"month", month, 0, 12},
                            {"coin", coin, 0, kMax},
                            {"magicWandNum", magicWandNum, 0, kMax},
                            {"oneDayCoin", oneDayCoin, 0, kMax}});
  }
};
