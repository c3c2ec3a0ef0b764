/*
 * Converts between a calendar month and its single id, builds a month with all its days, and
 * checks that a loaded month agrees with itself. The month has no year field: Year() derives it
 * from the id, and RangeProblem holds every day against that result.
 */
#include "game/daily/DataMonthState.h"

#include <algorithm>

#include "engine/services/Clock.h"

namespace {

constexpr int kMonthIdBase = 24000;
constexpr int kPiecesPerMonth = 30;

}  // namespace

DataMonthState::DataMonthState(int year, int m)
    : firstDayOfWeek(engine::DateTime{year, m, 1}.DayOfWeek()), monthId(MonthId(year, m)), month(m) {
  const int days = DaysInMonth(year, m);
  dayList.reserve(days);
  for (int day = 1; day <= days; ++day) dayList.emplace_back(year, m, day);
  weekCountOfMonth = WeekCount(days, firstDayOfWeek);
}

// Ids count months from January of year 2000 (id 1); the arithmetic floors, so earlier years
// map back as well.
int DataMonthState::YearOfId(int monthId) {
  // Taking 1 off makes January month 0 of its year. December 2023 has id 288, so months is 24287:
  // year 2023 here, and 24287 - 24276 + 1 = 12 in MonthOfId. Without it December would count as
  // part of the next year.
  const int months = monthId + kMonthIdBase - 1;
  return months >= 0 ? months / 12 : -((-months + 11) / 12);
}

int DataMonthState::MonthOfId(int monthId) { return monthId + kMonthIdBase - 1 - YearOfId(monthId) * 12 + 1; }

int DataMonthState::WeekCount(int daysInMonth, int firstDayOfWeek) {
  constexpr int kFriday = 5, kSaturday = 6;
  // Five rows hold 35 cells. 31 days from a Friday need 5 + 31 = 36 and 30 days from a Saturday 6
  // + 30 = 36, so both spill into a sixth row.
  if ((daysInMonth == 31 && firstDayOfWeek == kFriday) || (firstDayOfWeek == kSaturday && daysInMonth >= 30)) return 6;
  return 5;
}

int DataMonthState::DaysInMonth(int year, int month) { return engine::DateTime{year, month, 1}.DaysInMonth(); }

int DataMonthState::FinishDaysCount() const {
  return static_cast<int>(
      std::count_if(dayList.begin(), dayList.end(), [](const DataDayState& d) { return d.IsFinished(); }));
}

bool DataMonthState::IsComplete() const {
  // A February is complete at its 28 or 29 days, while in a 31-day month any 30 finished days are
  // enough.
  return FinishDaysCount() >= std::min(kPiecesPerMonth, static_cast<int>(dayList.size()));
}

void DataMonthState::UnlockThrough(int lastDay) {
  for (DataDayState& day : dayList)
    if (day.day <= lastDay) day.Unlock();
}

std::string DataMonthState::RangeProblem() const {
  if (std::string problem = FirstOutOfRange({{"month", month, 1, 12},
                                             {"firstDayOfWeek", firstDayOfWeek, 0, 6},
                                             {"weekCountOfMonth", weekCountOfMonth, 5, 6}});
      !problem.empty())
    return problem;
  if (MonthOfId(monthId) != month)
    return "monthId " + std::to_string(monthId) + " is not a month " + std::to_string(month);
  // The month is known to be 1 to 12 by now, so the length asked for is that of a real month.
  const int year = Year();
  const int days = DaysInMonth(year, month);
  if (static_cast<int>(dayList.size()) != days)
    return "month " + std::to_string(monthId) + " has " + std::to_string(dayList.size()) + " days, not " +
           std::to_string(days);
  for (size_t i = 0; i < dayList.size(); ++i) {
    const DataDayState& d = dayList[i];
    if (d.year != year || d.month != month || d.day != static_cast<int>(i) + 1)
      return "month " + std::to_string(monthId) + " holds day " + std::to_string(d.year) + "-" +
             std::to_string(d.month) + "-" + std::to_string(d.day) + " at entry " + std::to_string(i);
  }
  return {};
}
