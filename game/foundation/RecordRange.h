#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// Stored numbers are checked when a record is read: a value no game could have written makes
// the record damaged (RecordStore keeps it aside), before arithmetic on it can go wrong. A
// record class lists its checks in RangeProblem, which the record reader calls:
//
//   std::string RangeProblem() const {
//     return FirstOutOfRange({{"coin", coin, 0, kMaxInt}, {"month", month, 0, 12}});
//   }
struct RecordRange {
  const char* name;
  int64_t value;
  int64_t min;
  int64_t max;
};

// Empty when every value lies in its range (both ends included), else which one does not.
inline std::string FirstOutOfRange(std::initializer_list<RecordRange> ranges) {
  for (const RecordRange& range : ranges) {
    if (range.value < range.min || range.value > range.max)
      return std::string(range.name) + " " + std::to_string(range.value) + " is outside " + std::to_string(range.min) +
             " to " + std::to_string(range.max);
  }
  return {};
}
