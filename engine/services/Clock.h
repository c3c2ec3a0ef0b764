#pragma once

#include <cstdint>

namespace engine {

// A local calendar date and wall-clock time.
struct DateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
  int DaysInMonth() const;
  int SecondsSinceMidnight() const { return hour * 3600 + minute * 60 + second; }
  int64_t UnixSeconds() const;  // as if the local time were UTC; for differences only
  static DateTime FromUnixSeconds(int64_t seconds);
  DateTime AddSeconds(int64_t seconds) const;
  bool operator==(const DateTime&) const = default;
};

// Local date and time. Game code asks this service, never the system clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

}  // namespace engine
