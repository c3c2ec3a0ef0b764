/*
 * Checks the par line search: what it returns must win, be no longer than the line it was given,
 * and be called minimal only where the budget allows the proof. Hand-laid deals have known
 * shortest lengths; the random deal's comes from a separate search.
 */
#include "tools/levelgen/ParLine.h"

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/ShortestLine.h"

namespace levelgen {
namespace {

// The detours have tests of their own and take seconds on a whole line: here they are left out.
constexpr uint64_t kDetourNodes = 0;

TEST(ParLine, WinsNeverGrowsAndReachesTheMinimalLengthWhenTheBudgetAllows) {
  const uint64_t walk = ParLineOptions{}.nodesPerStart, fromDeal = ParLineOptions{}.nodesFromDeal;
  // The random deal's minimal length, from a search of its own.
  ShortestResult shortest = ShortestLine(fixtures::EasyRandom(), {}, ShortestOptions{});
  // Without this proof the expected length of the last case would mean nothing.
  ASSERT_TRUE(shortest.minimal);
  struct Case {
    const char* name;
    Deal deal;
    int draw;
    uint64_t walkBudget, dealBudget;
    int minimal;  // 0 when the budgets cannot prove it
  } cases[] = {
      {"a three laid out for a two", fixtures::TwoWaitsForAPlace(), 1, walk, 0, kCards + 2},
      {"a two moved off its ace, in threes", fixtures::TwoOnItsAce(), 3, walk, 0, kCards + 1},
      {"a random deal, searches of one position", fixtures::EasyRandom(), 1, 1, 1, 0},
      {"a random deal in threes, searches of one position", fixtures::EasyRandom(), 3, 1, 1, 0},
      {"a random deal, the walk stopped at once, then from the deal", fixtures::EasyRandom(), 1, 1, fromDeal,
       CardMoves(shortest.moves)},
  };
  for (const Case& c : cases) {
    std::vector<CertMove> found = fixtures::SolvedLine(c.deal, c.draw);
    ParLineOptions o;
    o.draw = c.draw;
    o.nodesPerStart = c.walkBudget;
    o.nodesFromDeal = c.dealBudget;
    o.detours.totalNodes = kDetourNodes;
    ParLineResult r = ParLine(c.deal, found, o);
    Replayer::Result replay = Replayer::Replay(c.deal, c.draw, r.moves);
    EXPECT_TRUE(replay.won) << c.name << ": " << replay.error;
    // With the next check this forms a chain: final line <= detoured length <= line found by the
    // solver.
    EXPECT_LE(CardMoves(r.moves), r.detoured) << c.name;
    EXPECT_LE(r.detoured, CardMoves(found)) << c.name;
    // Checked both ways: a case with minimal 0 fails if the result claims a proof that a search of
    // one position cannot give.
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
