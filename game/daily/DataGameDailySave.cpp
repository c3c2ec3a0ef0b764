/*
 * Builds a starting calendar and checks a loaded one, working on month ids so that the turn of a
 * year needs no special case.
 */
#include "game/daily/DataGameDailySave.h"

namespace {

constexpr int kFirstMonths = 3;

}  // namespace

DataGameDailySave::DataGameDailySave(int year, int month) {
  // For January 2024 the id is 289, so the loop adds 287, 288 and 289: November and December 2023,
  // then January.
  const int current = DataMonthState::MonthId(year, month);
  for (int id = current - (kFirstMonths - 1); id <= current; ++id)
    monthList.emplace_back(DataMonthState::YearOfId(id), DataMonthState::MonthOfId(id));
}

std::string DataGameDailySave::RangeProblem() const {
  if (monthList.empty()) return "monthList is empty";
  for (size_t i = 1; i < monthList.size(); ++i) {
    if (monthList[i].monthId != monthList[i - 1].monthId + 1)
      return "monthList jumps from month " + std::to_string(monthList[i - 1].monthId) + " to " +
             std::to_string(monthList[i].monthId);
  }
  const bool none = selectYear == 0 && selectMonth == 0 && selectDay == 0;
  // The month is tested first, so DaysInMonth is only asked about months 1 to 12.
  if (!none && (selectMonth < 1 || selectMonth > 12 || selectDay < 1 ||
                selectDay > DataMonthState::DaysInMonth(selectYear, selectMonth)))
    return "the selected day " + std::to_string(selectYear) + "-" + std::to_string(selectMonth) + "-" +
           std::to_string(selectDay) + " is not a date";
  return {};
}
