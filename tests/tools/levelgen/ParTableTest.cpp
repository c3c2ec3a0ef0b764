/*
 * Checks that a par table survives writing and reading, and that damaged text is refused with the
 * number of the faulty line.
 */
#include "tools/levelgen/ParTable.h"

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(ParTable, WrittenTableReadsBack) {
  // The first entry has three moves but a par of 2, since the move 0 to 1 is no card move; the
  // second has no moves at all.
  std::vector<ParEntry> entries = {{1, 1, 2, {{0, 1, 1}, {1, 6, 1}, {7, 2, 1}}}, {1, 3, 0, {}}, {2, 1, 1, {{6, 2, 1}}}};
  std::string error;
  std::optional<std::vector<ParEntry>> back = ParTable::Parse(ParTable::ToText(entries), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, entries);
}

TEST(ParTable, DamagedTablesNameTheLineAndTheFault) {
  const std::string header = std::string(ParTable::kHeader) + "\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "1: the first line must be"},
      {"levelgen par 2\n1 1 1 6:2:1\n", "1: the first line must be"},
      {header + "1 1\n", "2: expected LINE DRAW PAR"},
      {header + "1 1 x 6:2:1\n", "2: par \"x\" is not a number"},
      {header + "1 1 -1 6:2:1\n", "2: par \"-1\""},
      {header + "1 1 1 6:2\n", "2: move 1 is not from:to:count"},
      {header + "1 2 1 6:2:1\n", "2: draw must be 1 or 3"},
      {header + "0 1 1 6:2:1\n", "2: line number must be 1 or more"},
      {header + "1 1 1 6:2:1\n1 1 1 6:2:1\n", "3: repeats line 1"},
      {header + "1 1 2 0:1:1 1:6:1\n", "2: par 2 but the line has 1 card moves"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParTable::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace levelgen
