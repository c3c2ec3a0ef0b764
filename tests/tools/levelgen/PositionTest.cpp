#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {
namespace {

SolverOptions Budget(int draw) {
  SolverOptions o;
  o.draw = draw;
  o.seconds = 1e9;
  o.maxStates = 100000;
  o.memoryBytes = size_t{16} << 20;
  return o;
}

// The deal as a position in play before its first move.
Position AsDealt(const Deal& deal) {
  Position p;
  for (int i = 0; i < kTableauPiles; ++i) {
    for (int k = 0; k <= i; ++k) p.tableau[i].push_back(static_cast<uint8_t>(deal.TableauCard(i, k)));
    p.faceDown[i] = static_cast<uint8_t>(i);
  }
  for (int k = kCards - 1; k >= kTableauCards; --k) p.talon.push_back(deal.cards[k]);
  return p;
}

// A position is solved exactly as the deal it stands for: same verdict, same line.
TEST(SolverPosition, SolvesADealtPositionAsTheDeal) {
  const struct {
    const char* name;
    Deal deal;
  } deals[] = {{"easy", fixtures::EasyRandom()}, {"stuck", fixtures::Stuck()}, {"identity", fixtures::Identity()}};
  for (const auto& c : deals) {
    for (int draw : {1, 3}) {
      const SolveResult fromDeal = Solver(Budget(draw)).Solve(c.deal);
      const SolveResult fromPosition = Solver(Budget(draw)).Solve(AsDealt(c.deal));
      EXPECT_EQ(fromPosition.verdict, fromDeal.verdict) << c.name << ", draw " << draw;
      EXPECT_EQ(fromPosition.moves, fromDeal.moves) << c.name << ", draw " << draw;
    }
  }
}

// The line from a position reached by play starts from that position: the moves before it and
// the line together win the deal, replayed by the independent rule code.
TEST(SolverPosition, LineFromAPositionInPlayContinuesTheGame) {
  const Deal deal = fixtures::EasyRandom();
  for (int draw : {1, 3}) {
    // One draw by hand: the waste grows, the stock shrinks, and the deal stays winnable (a
    // full pass of the stock comes back to it).
    Position p = AsDealt(deal);
    p.wasteSize = static_cast<uint8_t>(draw);
    const std::vector<CertMove> before = {{kStockPile, kWastePile, draw}};
    const SolveResult rest = Solver(Budget(draw)).Solve(p);
    ASSERT_EQ(rest.verdict, Verdict::won) << "draw " << draw;
    std::vector<CertMove> all = before;
    all.insert(all.end(), rest.moves.begin(), rest.moves.end());
    const Replayer::Result replay = Replayer::Replay(deal, draw, all);
    EXPECT_TRUE(replay.won) << "draw " << draw << ": " << replay.error;
  }
}

TEST(SolverPosition, RejectsPositionsThatAreNoTable) {
  const Position good = AsDealt(fixtures::Identity());
  ASSERT_EQ(good.Problem(), "");
  struct Case {
    const char* name;
    void (*spoil)(Position&);
  };
  const Case cases[] = {
      {"a card twice", [](Position& p) { p.talon[0] = p.talon[1]; }},
      {"a card missing", [](Position& p) { p.talon.pop_back(); }},
      {"waste larger than the talon", [](Position& p) { p.wasteSize = 30; }},
      {"a foundation without its pile",
       [](Position& p) {
         p.tableau[0].clear();  // the ace of spades goes up
         p.foundation[0] = 1;
       }},
      {"too many face-down cards", [](Position& p) { p.faceDown[6] = 7; }},
  };
  for (const Case& c : cases) {
    Position p = good;
    c.spoil(p);
    EXPECT_NE(p.Problem(), "") << c.name;
    EXPECT_EQ(Solver(Budget(1)).Solve(p).verdict, Verdict::unknown) << c.name;
  }
}

TEST(SolverPosition, ACancelledSearchEndsUndecided) {
  std::atomic<bool> cancel{true};
  SolverOptions o = Budget(3);
  o.maxStates = 0;
  o.seconds = 30;
  o.cancel = &cancel;
  // Deal 159 of the benchmark stream (draw three) takes millions of positions to prove lost.
  DealRandom random(DealRandom::StreamSeed(1, 159));
  const SolveResult r = Solver(o).Solve(AsDealt(random.Shuffle()));
  EXPECT_EQ(r.verdict, Verdict::unknown);
  EXPECT_LT(r.seconds, 5.0);
}

}  // namespace
}  // namespace levelgen
