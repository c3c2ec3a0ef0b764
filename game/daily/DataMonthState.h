#pragma once

#include <string>
#include <vector>

#include "game/daily/DataDayState.h"
#include "game/foundation/RecordFields.h"

// One calendar month of the daily challenge: its days in order (entry k is day k + 1), the
// weekday of day 1 (0 = Sunday), the rows it takes in the calendar, its id and whether its
// completion reward has been taken.
class DataMonthState {
 public:
  std::vector<DataDayState> dayList;
  int firstDayOfWeek = 0;
  int weekCountOfMonth = 5;
  int monthId = 0;
  int month = 1;
  bool hasGetReward = false;

  QB_FIELDS(dayList, firstDayOfWeek, weekCountOfMonth, monthId, month, hasGetReward)

  DataMonthState() = default;
  // The month with every day locked.
  DataMonthState(int year, int month);

  // year * 12 + month - 24000: the month's identity in every lookup.
  static int MonthId(int year, int month) { return year * 12 + month - 24000; }
  // The year and month (1 to 12) of an id.
  static int YearOfId(int monthId);
  static int MonthOfId(int monthId);
  // Calendar rows: 6 for a 31-day month from a Friday or a 30- or 31-day month from a Saturday,
  // else 5 (a 28-day February from a Sunday fills only four rows but still gets 5).
  static int WeekCount(int daysInMonth, int firstDayOfWeek);
  // Days of that month by the Gregorian calendar.
  static int DaysInMonth(int year, int month);

  int Year() const { return YearOfId(monthId); }
  // The days counted as finished.
  int FinishDaysCount() const;
  // Complete when its finished days reach 30 or the month's length, whichever is smaller.
  bool IsComplete() const;
  // Unlocks days 1 to lastDay; every day of the month.
  void UnlockThrough(int lastDay);
  void UnlockAll() { UnlockThrough(static_cast<int>(dayList.size())); }

  // A month whose parts disagree (its days, its id and its rows) is damage, not a month.
  std::string RangeProblem() const;
};
