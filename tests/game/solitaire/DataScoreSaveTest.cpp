/*
 * Checks how score lists are stored and how a new score finds its place. The storage test saves
 * through DataScoreSave, compares the raw JSON record, then reads it back, so both the format and
 * the round trip are pinned. The insertion test works on plain vectors and stores nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/RecordStore.h"
#include "game/solitaire/DataScoreSave.h"
#include "tests/support/Harness.h"

namespace {

std::vector<int> Scores(const std::vector<DataScoreSave>& list) {
  std::vector<int> scores;
  for (const DataScoreSave& entry : list) scores.push_back(entry.score);
  return scores;
}

TEST(DataScoreSave, ListsAreStoredPerDrawModeAsArraysOfDatedScores) {
  engine::testing::Harness harness;
  DataScoreSave::SaveList(true, {{2024, 6, 15, 1500}, {2023, 12, 31, 900}});
  EXPECT_EQ(RecordStore::GetData("DataScoreSaveOne"),
            R"([{"year":2024,"month":6,"day":15,"score":1500},{"year":2023,"month":12,"day":31,"score":900}])");
  // Saving one mode's list must not create the other's record.
  EXPECT_FALSE(RecordStore::Exist("DataScoreSaveThree"));
  EXPECT_EQ(DataScoreSave::LoadList(true), (std::vector<DataScoreSave>{{2024, 6, 15, 1500}, {2023, 12, 31, 900}}));
  EXPECT_TRUE(DataScoreSave::LoadList(false).empty());
  // A damaged list reads as empty and is kept aside.
  RecordStore::SaveText("DataScoreSaveThree", "[{\"year\":");
  // This load has to come before the next check, which expects the unreadable text under the
  // .corrupt name.
  EXPECT_TRUE(DataScoreSave::LoadList(false).empty());
  EXPECT_EQ(RecordStore::GetData("DataScoreSaveThree.corrupt"), "[{\"year\":");
}

TEST(DataScoreSave, InsertKeepsTheSevenBestHighestFirstAndNewAfterEqual) {
  struct Case {
    const char* name;
    std::vector<int> before;
    int score;
    std::vector<int> after;
    size_t newAt;  // where the new entry lands, or 7 when it is dropped
  };
  const Case cases[] = {
      {"into an empty list", {}, 500, {500}, 0},
      {"between", {900, 400}, 500, {900, 500, 400}, 1},
      {"after equal scores", {900, 500, 500, 100}, 500, {900, 500, 500, 500, 100}, 3},
      {"full list pushes the lowest out",
       {900, 800, 700, 600, 500, 400, 300},
       650,
       {900, 800, 700, 650, 600, 500, 400},
       3},
      {"below a full list", {900, 800, 700, 600, 500, 400, 300}, 300, {900, 800, 700, 600, 500, 400, 300}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DataScoreSave> list;
    for (int score : c.before) list.push_back({2024, 1, 1, score});
    DataScoreSave::Insert(list, {2025, 2, 3, c.score});
    EXPECT_EQ(Scores(list), c.after);
    // The year 2025 marks the new entry, since scores alone cannot tell equal ones apart: 500
    // added to 900, 500, 500, 100 must land at index 3. A newAt of 7 matches no index in a list of
    // seven, so it demands that no 2025 entry is present.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].year == 2025, i == c.newAt) << i;
  }
}

}  // namespace
