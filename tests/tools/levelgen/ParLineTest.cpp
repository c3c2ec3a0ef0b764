#include "tools/levelgen/ParLine.h"

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/Replayer.h"

namespace levelgen {
namespace {

// The detours have tests of their own and take seconds on a whole line: here they are left out.
constexpr uint64_t kDetourNodes = 0;

TEST(ParLine, WinsNeverGrowsAndReachesTheMinimalLengthWhenTheBudgetAllows) {
  struct Case {
    const char* name;
    Deal deal;
    int draw;
    uint64_t budget;
    int minimal;  // 0 when the budget cannot prove it
  } cases[] = {
      {"a three laid out for a two", fixtures::TwoWaitsForAPlace(), 1, ParLineOptions{}.nodesPerStart, kCards + 2},
      {"a two moved off its ace, in threes", fixtures::TwoOnItsAce(), 3, ParLineOptions{}.nodesPerStart, kCards + 1},
      {"a random deal, searches of one position", fixtures::EasyRandom(), 1, 1, 0},
      {"a random deal in threes, searches of one position", fixtures::EasyRandom(), 3, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<CertMove> found = fixtures::SolvedLine(c.deal, c.draw);
    ParLineOptions o;
    o.draw = c.draw;
    o.nodesPerStart = c.budget;
    o.detours.totalNodes = kDetourNodes;
    ParLineResult r = ParLine(c.deal, found, o);
    Replayer::Result replay = Replayer::Replay(c.deal, c.draw, r.moves);
    EXPECT_TRUE(replay.won) << c.name << ": " << replay.error;
    EXPECT_LE(CardMoves(r.moves), r.detoured) << c.name;
    EXPECT_LE(r.detoured, CardMoves(found)) << c.name;
    EXPECT_EQ(r.minimal, c.minimal > 0) << c.name;
    if (c.minimal) {
      EXPECT_EQ(CardMoves(r.moves), c.minimal) << c.name;
    }
  }
}

TEST(ParLine, LineThatDoesNotWinComesBackAsItIs) {
  Deal deal = fixtures::EasyRandom();
  std::vector<CertMove> line = fixtures::SolvedLine(deal, 1);
  line.pop_back();
  ParLineResult r = ParLine(deal, line, ParLineOptions{});
  EXPECT_EQ(r.moves, line);
  EXPECT_FALSE(r.minimal);
}

}  // namespace
}  // namespace levelgen
