#pragma once

#include <limits>
#include <string>

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"
#include "game/solitaire/Define.h"

// One calendar day of the daily challenge: locked, unlocked or finished, its medal (0 none,
// 1 to 3) and the best score of its wins.
class DataDayState {
 public:
  static constexpr int MaxMetal = 3;

  Define::DayState dayState = Define::DayState::isLock;
  int metalState = 0;
  int bestScore = 0;
  int year = 0;
  int month = 0;
  int day = 0;

  QB_FIELDS(dayState, metalState, bestScore, year, month, day)

  DataDayState() = default;
  DataDayState(int y, int m, int d) : year(y), month(m), day(d) {}

  // Takes the state; the medal and the best score only ever rise.
  void SetDayState(Define::DayState state, int metalstate, int bestscore) {
    dayState = state;
    if (metalstate > metalState) metalState = metalstate;
    if (bestscore > bestScore) bestScore = bestscore;
  }
  // A locked day becomes unlocked; other days are left as they are.
  void Unlock() {
    if (dayState == Define::DayState::isLock) SetDayState(Define::DayState::unLock, 0, 0);
  }
  bool IsFinished() const { return dayState == Define::DayState::isFinish; }

  std::string RangeProblem() const {
    return FirstOutOfRange({{"dayState", static_cast<int>(dayState), 0, 2},
                            {"metalState", metalState, 0, MaxMetal},
                            {"bestScore", bestScore, 0, std::numeric_limits<int>::max()},
                            {"month", month, 1, 12},
                            {"day", day, 1, 31}});
  }
};
