/*
 * Converts between calendar fields and seconds counted from 1970-01-01, with no time zone or
 * daylight saving. AddSeconds goes through that count and back, so month ends and leap years need
 * no cases of their own. The count holds no milliseconds; AddSeconds copies them over unchanged.
 */
#include <algorithm>

#include "engine/services/Clock.h"

namespace engine {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the given civil date (proleptic Gregorian), valid for any year.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last. 2000-03-01 gives era 5 and doe 0,
  // so 730485 - 719468 = day 11017.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day. Second -1
// gives day -1 and rest 86399, which is 1969-12-31 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday (4).
  const int64_t days = DaysFromCivil(year, std::clamp(month, 1, 12), day);
  int64_t dow = (days + 4) % 7;
  // The remainder keeps the sign: 1969-12-27 is day -5, giving -1 and then 6, a Saturday.
  if (dow < 0) dow += 7;
  return static_cast<int>(dow);
}

int DateTime::DaysInMonth() const {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the table index in range; month 0 reads as January.
  const int m = std::clamp(month, 1, 12);
  if (m == 2 && IsLeap(year)) return 29;
  return kDays[m - 1];
}

int64_t DateTime::UnixSeconds() const {
  return DaysFromCivil(year, std::clamp(month, 1, 12), day) * 86400 + static_cast<int64_t>(hour) * 3600 +
         static_cast<int64_t>(minute) * 60 + second;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  DateTime result;
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t rest = seconds - days * 86400;
  CivilFromDays(days, result.year, result.month, result.day);
  result.hour = static_cast<int>(rest / 3600);
  result.minute = static_cast<int>((rest % 3600) / 60);
  result.second = static_cast<int>(rest % 60);
  result.millisecond = 0;
  return result;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
  DateTime result = FromUnixSeconds(UnixSeconds() + seconds);
  result.millisecond = millisecond;
  return result;
}

}  // namespace engine
