#pragma once

#include <string>
#include <vector>

#include "game/daily/DataMonthState.h"
#include "game/foundation/RecordFields.h"

// The daily calendar's record, stored under "DataGameDailySave": the browsable months, oldest
// first and one per calendar month without gaps (only ever appended to), and the day last sent
// to play (all 0 until the first daily game).
class DataGameDailySave {
 public:
  std::vector<DataMonthState> monthList;
  int selectYear = 0;
  int selectMonth = 0;
  int selectDay = 0;

  QB_FIELDS(monthList, selectYear, selectMonth, selectDay)

  DataGameDailySave() = default;
  // A new calendar on a date of that month: the two months before it and the month itself.
  DataGameDailySave(int year, int month);

  // Months must follow each other without a gap and the selection must be a date or nothing:
  // anything else is damage, and the whole record is rebuilt.
  std::string RangeProblem() const;
};
