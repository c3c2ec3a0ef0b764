/*
 * Checks the calendar arithmetic of DateTime and the two clocks that return it. Dates around month
 * ends, leap days and the Unix epoch are compared with known values. FakeClock moves only when
 * told to, so its results are exact, while SystemClock is held against the C library's local time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/services/Clock.h"
#include "engine/services/FakeClock.h"
#include "engine/services/SystemClock.h"

namespace engine {
namespace {

DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  DateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s, t.millisecond = ms;
  return t;
}

TEST(DateTime, DaysInMonth) {
  struct Case {
    int year, month, days;
  };
  // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 divides by 400 and is
  // one.
  const Case cases[] = {{2024, 1, 31}, {2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28},
                        {2000, 2, 29}, {2024, 4, 30}, {2024, 11, 30}, {2024, 12, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.year, c.month, 1).DaysInMonth(), c.days) << c.year << "-" << c.month;
  }
}

TEST(DateTime, DayOfWeek) {
  struct Case {
    DateTime date;
    int dow;
  };
  // Days count from Sunday as 0, so Thursday, 1 January 1970, is 4. The day before it has a
  // negative day number and must still give 3, not a negative remainder.
  const Case cases[] = {{Make(1970, 1, 1), 4}, {Make(2024, 1, 31), 3},  {Make(2024, 2, 29), 4},
                        {Make(2000, 1, 1), 6}, {Make(2026, 12, 23), 3}, {Make(1969, 12, 31), 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.DayOfWeek(), c.dow) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(DateTime, UnixSecondsRoundTrip) {
  EXPECT_EQ(Make(1970, 1, 1).UnixSeconds(), 0);
  EXPECT_EQ(Make(2024, 1, 31, 13, 5, 9).UnixSeconds(), 1706706309);
  EXPECT_EQ(Make(1969, 12, 31, 23, 59, 59).UnixSeconds(), -1);
  // Times before the epoch need division that rounds down: -86401 is 23:59:59 on 30 December 1969.
  // 951782400 is the leap day of 2000, and 4102444800 does not fit in a signed 32-bit integer.
  for (int64_t s :
       {int64_t{0}, int64_t{-1}, int64_t{1706706309}, int64_t{951782400}, int64_t{-86401}, int64_t{4102444800}}) {
    EXPECT_EQ(DateTime::FromUnixSeconds(s).UnixSeconds(), s) << s;
  }
  EXPECT_EQ(DateTime::FromUnixSeconds(-1), Make(1969, 12, 31, 23, 59, 59));
}

TEST(DateTime, AddSecondsCarriesThroughCalendar) {
  struct Case {
    const char* name;
    DateTime from;
    int64_t seconds;
    DateTime to;
  };
  const Case cases[] = {
      {"midnight", Make(2024, 1, 31, 23, 59, 59), 1, Make(2024, 2, 1)},
      {"leap day", Make(2024, 2, 28, 12), 86400, Make(2024, 2, 29, 12)},
      {"no leap day", Make(2023, 2, 28, 12), 86400, Make(2023, 3, 1, 12)},
      {"new year", Make(2024, 12, 31, 23), 3600, Make(2025, 1, 1)},
      {"backwards", Make(2024, 3, 1), -1, Make(2024, 2, 29, 23, 59, 59)},
      {"keeps milliseconds", Make(2024, 5, 5, 5, 5, 5, 250), 60, Make(2024, 5, 5, 5, 6, 5, 250)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to) << c.name;
  }
}

TEST(FakeClock, SetAndAdvance) {
  FakeClock clock(Make(2024, 1, 31, 23, 59, 58, 900));
  EXPECT_EQ(clock.Now(), Make(2024, 1, 31, 23, 59, 58, 900));
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), Make(2024, 1, 31, 23, 59, 59, 900));
  clock.AdvanceMilliseconds(150);
  // 900 + 150 is 1050 ms, so 50 ms stay and one second carries through minute, hour and day into
  // February. Going back 100 ms borrows that second again and leaves 950.
  EXPECT_EQ(clock.Now(), Make(2024, 2, 1, 0, 0, 0, 50));
  clock.AdvanceMilliseconds(-100);
  EXPECT_EQ(clock.Now(), Make(2024, 1, 31, 23, 59, 59, 950));
  clock.Set(Make(2030, 6, 1));
  EXPECT_EQ(clock.Now(), Make(2030, 6, 1));
}

TEST(SystemClock, MatchesLocalTime) {
  // The same clock the service reads: time() uses a coarse clock that can still show the
  // previous second when the precise one has moved on.
  const std::time_t before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // Read between two samples of the same clock, so if the second turns over during the test, the
  // result still matches one of them.
  const DateTime now = SystemClock().Now();
  const std::time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm a{}, b{};
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  const auto same = [&](const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, while DateTime holds them as written.
    return now.year == t.tm_year + 1900 && now.month == t.tm_mon + 1 && now.day == t.tm_mday && now.hour == t.tm_hour &&
           now.minute == t.tm_min && now.second == t.tm_sec;
  };
  EXPECT_TRUE(same(a) || same(b));
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
}  // namespace engine
