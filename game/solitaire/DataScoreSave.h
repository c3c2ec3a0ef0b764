#pragma once

#include <limits>
#include <string>
#include <vector>

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"

// One best score: the date of the win and its final displayed score. The statistics keep a
// list of them per draw mode under "DataScoreSaveOne" and "DataScoreSaveThree".
struct DataScoreSave {
  static constexpr const char* DataScoreSaveOneName = "DataScoreSaveOne";
  static constexpr const char* DataScoreSaveThreeName = "DataScoreSaveThree";
  static constexpr size_t MaxCount = 7;

  int year = 0;
  int month = 0;
  int day = 0;
  int score = 0;

  bool operator==(const DataScoreSave&) const = default;

  // The key of a draw mode's list.
  static const char* KeyFor(bool isDrawOne) { return isDrawOne ? DataScoreSaveOneName : DataScoreSaveThreeName; }
  // The stored list of a draw mode; empty when none is stored or it cannot be read.
  static std::vector<DataScoreSave> LoadList(bool isDrawOne);
  // Writes a draw mode's list.
  static void SaveList(bool isDrawOne, const std::vector<DataScoreSave>& list);
  // Puts a score into a list kept highest first: after the entries of the same score, and at
  // most MaxCount long (a score below them all is dropped from a full list).
  static void Insert(std::vector<DataScoreSave>& list, const DataScoreSave& entry);

  QB_FIELDS(year, month, day, score)

  // The date of a win and a score that can be shown.
  std::string RangeProblem() const {
    return FirstOutOfRange(
        {{"month", month, 0, 12}, {"day", day, 0, 31}, {"score", score, 0, std::numeric_limits<int>::max()}});
  }
};
