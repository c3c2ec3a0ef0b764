/*
 * Checks the text form of a deal, 52 card codes joined by semicolons, and the splitting of a table
 * into numbered lines. The Identity fixture supplies the good line, and the malformed ones are
 * made by small edits to it.
 */
#include "tools/levelgen/Deal.h"

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"

namespace levelgen {
namespace {

std::string IdentityLine() { return fixtures::Identity().ToLine(); }

TEST(Deal, ParsesWhatItWrites) {
  std::string error;
  auto d = Deal::Parse(IdentityLine(), error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(*d, fixtures::Identity());
  // Pile 7 is entries 22-28: codes 21..27, the 2 of clubs on top.
  EXPECT_EQ(d->TableauCard(6, 0), 21);
  // Piles 1 to 6 take 1 + 2 + ... + 6 = 21 cards, so pile 7 starts at code 21 and its seventh card
  // is 27.
  EXPECT_EQ(d->TableauCard(6, 6), 27);
  EXPECT_EQ(d->TableauCard(0, 0), 0);
}

TEST(Deal, RejectsMalformedLines) {
  std::string full = IdentityLine();
  struct Case {
    std::string line;
    std::string reason;
  } cases[] = {
      {full.substr(0, full.rfind(';')), "only 51 of 52"},
      {full + ";5", "more than 52"},
      {"1;" + full.substr(full.find(';') + 1), "repeated"},
      {"x" + full.substr(1), "not a card code"},
      {" 0" + full.substr(1), "not a card code"},
      {"52" + full.substr(1), "out of range"},
      {";" + full.substr(full.find(';') + 1), "empty"},
      {full + ";", "more than 52"},
      {"", "empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Deal::Parse(c.line, error)) << c.line;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "line \"" << c.line << "\" gave: " << error;
  }
}

TEST(Deal, SplitsTablesLikeTheGame) {
  std::vector<int> empty;
  auto lines = SplitTable("a\r\nb\n\nc\n", &empty);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "a");
  EXPECT_EQ(lines[1].text, "b");
  EXPECT_EQ(lines[2].text, "c");
  // The empty third line is left out of the result but still counted, so c keeps number 4, as an
  // editor would show it.
  EXPECT_EQ(lines[2].number, 4);
  EXPECT_EQ(empty, std::vector<int>{3});  // the final newline is no empty line

  empty.clear();
  lines = SplitTable("a\n\n", &empty);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(empty, std::vector<int>{2});
}

}  // namespace
}  // namespace levelgen
