/*
 * Checks the search for winning lines with the fewest card moves, on laid-out deals with a known
 * minimum and on a random deal where only bounds can be asserted. A solver line usually serves as
 * the line to beat, and the Replayer judges independently whether the returned moves win. Lengths
 * are compared through CardMoves rather than the size of the move list, because draws from the
 * stock do not count towards the minimum.
 */
#include "tools/levelgen/ShortestLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/LineShortener.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {
namespace {

using fixtures::SolvedLine;

using fixtures::StraightUp;
using fixtures::TwoOnItsAce;
using fixtures::TwoWaitsForAPlace;

// Positions a search of a random deal may expand in a test: enough for short cuts, no more.
constexpr uint64_t kSmallBudget = 20000;

// Each card needs its own move to a foundation, so 52 is the floor for any deal. A card that must
// first step aside adds to it: one extra move gives 53, two give 54.
TEST(ShortestLine, FindsAndProvesTheMinimalLengthOfLaidOutDeals) {
  struct Case {
    const char* name;
    Deal deal;
    int draw;
    int minimal;
  } cases[] = {
      {"every card straight up", StraightUp(), 1, kCards},
      {"every card straight up, in threes", StraightUp(), 3, kCards},
      {"a two moved off its ace", TwoOnItsAce(), 1, kCards + 1},
      {"a two moved off its ace, in threes", TwoOnItsAce(), 3, kCards + 1},
      {"a three laid out for a two", TwoWaitsForAPlace(), 1, kCards + 2},
  };
  for (const Case& c : cases) {
    // From nothing, and with the solver's line to beat: the same length, proven either way.
    for (bool withKnown : {false, true}) {
      ShortestOptions o;
      o.draw = c.draw;
      std::vector<CertMove> known = withKnown ? SolvedLine(c.deal, c.draw) : std::vector<CertMove>{};
      ShortestResult r = ShortestLine(c.deal, known, o);
      Replayer::Result replay = Replayer::Replay(c.deal, c.draw, r.moves);
      EXPECT_TRUE(replay.won) << c.name << ": " << replay.error;
      EXPECT_EQ(CardMoves(r.moves), c.minimal) << c.name << (withKnown ? " with a known line" : "");
      EXPECT_TRUE(r.minimal) << c.name;
      // A proof of minimality means the lower bound has risen to the length of the line found.
      EXPECT_EQ(r.lowerBound, c.minimal) << c.name;
    }
  }
}

TEST(ShortestLine, LinesStayWinningAndNeverGrowWhateverTheStartOrBudget) {
  Deal deal = fixtures::EasyRandom();
  for (int draw : {1, 3}) {
    std::vector<CertMove> line = SolvedLine(deal, draw);
    struct Case {
      const char* name;
      size_t from;
      uint64_t budget;
    } cases[] = {
        {"from the deal", 0, kSmallBudget},
        {"from halfway", line.size() / 2, kSmallBudget},
        {"from the last move", line.size() - 1, kSmallBudget},
        {"on a budget of one position", 0, 1},
    };
    for (const Case& c : cases) {
      ShortestOptions o;
      o.draw = draw;
      o.maxNodes = c.budget;
      // A fresh search for each case keeps what one learned from helping the next, which matters
      // most for the budget of one position.
      ShortestResult r = ShortestLineSearch(deal, o).Finish(line, c.from);
      Replayer::Result replay = Replayer::Replay(deal, draw, r.moves);
      ASSERT_TRUE(replay.won) << c.name << " draw " << draw << ": " << replay.error;
      EXPECT_LE(CardMoves(r.moves), CardMoves(line)) << c.name << " draw " << draw;
      EXPECT_LE(r.lowerBound, CardMoves(r.moves)) << c.name << " draw " << draw;
      // Must stop the test on failure: the comparison below reads c.from moves from r.moves and
      // would run past the end of a shorter line.
      ASSERT_GE(r.moves.size(), c.from);
      EXPECT_TRUE(std::equal(line.begin(), line.begin() + static_cast<long>(c.from), r.moves.begin()))
          << c.name << " draw " << draw << ": the first moves were kept";
      if (c.budget == 1) {
        EXPECT_FALSE(r.minimal) << "draw " << draw << ": nothing is proven on a spent budget";
        EXPECT_EQ(r.moves, line) << "draw " << draw;
      }
    }
  }
}

TEST(ShortestLine, LaterSearchesOfADealStartFromWhatEarlierOnesLearned) {
  Deal deal = TwoWaitsForAPlace();
  std::vector<CertMove> line = SolvedLine(deal, 1);
  ShortestOptions o;
  ShortestLineSearch search(deal, o);
  ShortestResult first = search.Finish(line, 0);
  ShortestResult again = search.Finish(first.moves, 0);
  EXPECT_TRUE(again.minimal);
  EXPECT_EQ(CardMoves(again.moves), CardMoves(first.moves));
  // The comparison is strict, so the deal has to be one where the first search expands at least
  // one position.
  EXPECT_LT(again.nodes, first.nodes);
}

TEST(ShortestLine, NoLineWhereNoneWins) {
  for (int draw : {1, 3}) {
    ShortestOptions o;
    o.draw = draw;
    ShortestResult r = ShortestLine(fixtures::Stuck(), {}, o);
    EXPECT_TRUE(r.moves.empty()) << "draw " << draw;
    EXPECT_FALSE(r.minimal) << "draw " << draw;
  }
  // A line that does not win is no line to beat: the search starts over from the deal.
  std::vector<CertMove> unfinished = SolvedLine(StraightUp(), 1);
  unfinished.pop_back();
  // Default options have to mean draw one here, since both the known line and the replay use it.
  ShortestResult r = ShortestLine(StraightUp(), unfinished, ShortestOptions{});
  EXPECT_TRUE(Replayer::Replay(StraightUp(), 1, r.moves).won);
  EXPECT_EQ(CardMoves(r.moves), kCards);
}

}  // namespace
}  // namespace levelgen
