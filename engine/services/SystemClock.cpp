/*
 * Reads the system clock once and splits that one instant into local calendar fields and
 * milliseconds.
 */
#include "engine/services/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTime result;
  // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap seconds fold into :59
  result.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
  // Before 1970 the remainder is negative: -250 becomes 750.
  if (result.millisecond < 0) result.millisecond += 1000;
  return result;
}

}  // namespace engine
