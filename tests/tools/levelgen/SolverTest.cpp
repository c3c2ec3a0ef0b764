#include "tools/levelgen/Solver.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/DealRandom.h"
#include "tools/levelgen/GreedyPlayer.h"
#include "tools/levelgen/Replayer.h"

namespace levelgen {
namespace {

SolverOptions Budget(int draw, uint64_t states) {
  SolverOptions o;
  o.draw = draw;
  o.seconds = 1e9;
  o.maxStates = states;
  o.memoryBytes = size_t{64} << 20;
  return o;
}

// Deal number `n` of stream 1, the stream of the benchmark's random deals.
Deal BenchDeal(uint64_t n) {
  DealRandom random(DealRandom::StreamSeed(1, n));
  return random.Shuffle();
}

TEST(Solver, WinsAnEasyDealWithACertificateThatReplays) {
  for (int draw : {1, 3}) {
    Solver s(Budget(draw, 100000));
    SolveResult r = s.Solve(fixtures::EasyRandom());
    ASSERT_EQ(r.verdict, Verdict::won) << "draw " << draw;
    Replayer::Result replay = Replayer::Replay(fixtures::EasyRandom(), draw, r.moves);
    EXPECT_TRUE(replay.won) << "draw " << draw << ": " << replay.error;
    // The certificate is in draw-mode terms: a draw-one certificate fails under draw three.
    if (draw == 1) {
      EXPECT_FALSE(Replayer::Replay(fixtures::EasyRandom(), 3, r.moves).won);
    }
  }
}

TEST(Solver, ProvesADealWithoutMovesLost) {
  for (int draw : {1, 3}) {
    Solver s(Budget(draw, 1000));
    SolveResult r = s.Solve(fixtures::Stuck());
    EXPECT_EQ(r.verdict, Verdict::lost) << "draw " << draw;
    EXPECT_TRUE(r.moves.empty());
  }
  EXPECT_FALSE(GreedyPlayer::Play(fixtures::Stuck(), 1, nullptr));
}

TEST(Solver, SpentBudgetIsUnknownNotLost) {
  // Find a deal that needs more than a handful of positions, then starve the solver on it.
  for (uint64_t i = 0; i < 50; ++i) {
    DealRandom random(DealRandom::StreamSeed(7, i));
    Deal d = random.Shuffle();
    Solver roomy(Budget(3, 5000));
    SolveResult full = roomy.Solve(d);
    if (full.states < 200) continue;
    Solver starved(Budget(3, 50));
    EXPECT_EQ(starved.Solve(d).verdict, Verdict::unknown);
    return;
  }
  FAIL() << "no deal needed more than 200 positions";
}

TEST(Solver, TamperedCertificateIsRejected) {
  Solver s(Budget(1, 100000));
  SolveResult r = s.Solve(fixtures::EasyRandom());
  ASSERT_EQ(r.verdict, Verdict::won);
  ASSERT_GT(r.moves.size(), 10u);
  std::vector<CertMove> shortened(r.moves.begin(), r.moves.end() - 1);
  EXPECT_FALSE(Replayer::Replay(fixtures::EasyRandom(), 1, shortened).won);
  for (size_t i : {size_t{0}, r.moves.size() / 2}) {
    std::vector<CertMove> bad = r.moves;
    bad[i].to = bad[i].to == 12 ? 6 : bad[i].to + 1;
    Replayer::Result res = Replayer::Replay(fixtures::EasyRandom(), 1, bad);
    EXPECT_FALSE(res.won) << "move " << i;
  }
  std::vector<CertMove> count = r.moves;
  count[0].count += 1;
  EXPECT_FALSE(Replayer::Replay(fixtures::EasyRandom(), 1, count).won);
}

// Dead positions: stream 1's deal 90 holds Q♠ over 7♠ and K♦ in one pile and Q♣ over 10♣ and
// K♥ in another, so neither queen can ever move; it is lost before any search. Deals 3, 61 and 72
// are won, and a rule that took face-up cards for fixed like face-down ones (a run's lower cards
// carry the upper ones away) calls them lost.
TEST(Solver, DeadPositionsAreLostAndLiveOnesAreNot) {
  struct Case {
    uint64_t deal;
    Verdict verdict;
  };
  const Case cases[] = {{90, Verdict::lost}, {3, Verdict::won}, {61, Verdict::won}, {72, Verdict::won}};
  for (const Case& c : cases) {
    Deal d = BenchDeal(c.deal);
    for (int draw : {1, 3}) {
      Solver s(Budget(draw, 100000));
      SolveResult r = s.Solve(d);
      EXPECT_EQ(r.verdict, c.verdict) << "deal " << c.deal << " draw " << draw;
      if (r.verdict == Verdict::won) {
        EXPECT_TRUE(Replayer::Replay(d, draw, r.moves).won) << "deal " << c.deal << " draw " << draw;
      }
      if (c.verdict == Verdict::lost) {
        EXPECT_EQ(r.states, 1u) << "deal " << c.deal << " draw " << draw;
      }
    }
  }
}

// One case of a dead-position check: the verdict within 5,000 positions with the check and
// without it. Every win's certificate must replay.
struct CheckCase {
  uint64_t deal;
  int draw;
  Verdict verdict;
  Verdict without;
};

void ExpectVerdictsWithAndWithout(const std::vector<CheckCase>& cases, void (*switchOff)(SolverOptions&)) {
  for (const CheckCase& c : cases) {
    Deal d = BenchDeal(c.deal);
    SolveResult r = Solver(Budget(c.draw, 5000)).Solve(d);
    EXPECT_EQ(r.verdict, c.verdict) << "deal " << c.deal << " draw " << c.draw;
    if (r.verdict == Verdict::won) {
      EXPECT_TRUE(Replayer::Replay(d, c.draw, r.moves).won) << "deal " << c.deal << " draw " << c.draw;
    }
    SolverOptions without = Budget(c.draw, 5000);
    switchOff(without);
    EXPECT_EQ(Solver(without).Solve(d).verdict, c.without) << "deal " << c.deal << " draw " << c.draw;
  }
}

// A card lying on another leaves it only by going up, by moving onto the other card it fits on or,
// a king, into an empty pile; when all of those wait for cards that stay covered, the card under it
// stays covered too, whatever else moves. Stream 1's deal 627 (draw three) is proved lost that way
// within a thousand positions, and deals 686 (draw one) and 251 (draw three) are won at once because
// the search no longer goes down lines that can never uncover a card. Without the check none of the
// three is decided within the same budget (the benchmark left them undecided after 10 s).
TEST(Solver, CardsThatStayCoveredEndTheLine) {
  ExpectVerdictsWithAndWithout({{627, 3, Verdict::lost, Verdict::unknown},
                                {686, 1, Verdict::won, Verdict::unknown},
                                {251, 3, Verdict::won, Verdict::unknown}},
                               [](SolverOptions& o) { o.coveredCards = false; });
}

// In draw three most talon cards are out of reach until another talon card leaves: one before it
// in the talon, or the one right after it. When the cards in reach can never go up or land, the
// ones waiting on them stay too, and those cards never go up either. Stream 1's deals 96 and 182
// (draw three) are proved lost that way within 5,000 positions, undecided without it. Deals 13, 16
// and 274 are won at once: a first version let a card in reach count its own stay in the talon as
// the reason it never goes up, and called all three lost before the first move.
TEST(Solver, TalonCardsThatNeverLeaveEndTheLine) {
  ExpectVerdictsWithAndWithout({{96, 3, Verdict::lost, Verdict::unknown},
                                {182, 3, Verdict::lost, Verdict::unknown},
                                {13, 3, Verdict::won, Verdict::won},
                                {16, 3, Verdict::won, Verdict::won},
                                {274, 3, Verdict::won, Verdict::won}},
                               [](SolverOptions& o) { o.stuckTalon = false; });
}

// A tableau top that fits its foundation and lies on a card it fits on (or is a king alone in its
// pile) can come straight back after going up, so the two positions are won or lost together and
// the card goes up without branching. Stream 1's deal 665 (draw one) is proved lost and deals 130
// and 522 (draw three) are won and lost within 5,000 positions that way, undecided without it.
// Only rounds of chains may do it: a round of single moves would send a card brought down straight
// back up and never lay a card on it. A first version did it there too and proved the won deal 390
// (draw three) lost in its first complete round of single moves.
TEST(Solver, TopsThatCanComeBackGoUp) {
  ExpectVerdictsWithAndWithout({{665, 1, Verdict::lost, Verdict::unknown},
                                {130, 3, Verdict::won, Verdict::unknown},
                                {522, 3, Verdict::lost, Verdict::unknown}},
                               [](SolverOptions& o) { o.reversibleAutoPlay = false; });
  Deal d = BenchDeal(390);
  SolveResult r = Solver(Budget(3, 1000000)).Solve(d);
  ASSERT_EQ(r.verdict, Verdict::won);
  EXPECT_TRUE(Replayer::Replay(d, 3, r.moves).won);
}

// A move that only makes room for a card is played together with that card's move. Stream 1's
// deal 955 (draw one) needs a stock card laid down for the 3♦, which still lies under the 4♦ on
// its foundation: the 4♦ has to come down elsewhere first, so the stock card waits for two moves.
// A search that insisted on the use right away proved this won deal lost after 85,000 positions.
// Searched to the end (no restarts), each deal here is won and its certificate replays.
TEST(Solver, MovesWaitingForAUseKeepTheWins) {
  struct Case {
    uint64_t deal;
    int draw;
  };
  const Case cases[] = {{955, 1}, {3, 1}, {3, 3}, {61, 3}};
  for (const Case& c : cases) {
    Deal d = BenchDeal(c.deal);
    SolverOptions o = Budget(c.draw, 400000);
    o.restarts = false;
    SolveResult r = Solver(o).Solve(d);
    ASSERT_EQ(r.verdict, Verdict::won) << "deal " << c.deal << " draw " << c.draw;
    Replayer::Result replay = Replayer::Replay(d, c.draw, r.moves);
    EXPECT_TRUE(replay.won) << "deal " << c.deal << " draw " << c.draw << ": " << replay.error;
  }
}

// With several threads the larger restart rounds run as a team on one shared table. The team
// must reach the same verdicts: a complete team round is still a proof of loss, and a win comes
// from whichever member found it, with a certificate that replays. These deals each need rounds
// past 100,000 positions, where the team takes over. One solver per mode takes its deals in turn,
// each twice, as the benchmark does: its members outlive a deal, and members still holding the
// deal before's face-down cards and stock order once called deal 952 (draw three) lost after 10.
TEST(Solver, TeamsOfSearchesReachTheSameVerdicts) {
  struct Case {
    uint64_t deal;
    Verdict verdict;
  };
  struct Mode {
    int draw;
    std::vector<Case> cases;
  };
  const Mode modes[] = {{1, {{159, Verdict::lost}, {10, Verdict::won}}},
                        {3, {{256, Verdict::lost}, {20, Verdict::won}, {10, Verdict::lost}, {952, Verdict::won}}}};
  for (const Mode& mode : modes) {
    SolverOptions o = Budget(mode.draw, 6000000);
    o.threads = 3;
    // Members take positions from one another's way, so a team can need more of them for a win
    // than one search; a full table would end the solve undecided.
    o.memoryBytes = size_t{256} << 20;
    Solver s(o);
    for (const Case& c : mode.cases) {
      Deal d = BenchDeal(c.deal);
      for (int again = 0; again < 2; ++again) {
        SolveResult r = s.Solve(d);
        EXPECT_EQ(r.verdict, c.verdict) << "deal " << c.deal << " draw " << mode.draw;
        EXPECT_GT(r.states, 100000u) << "deal " << c.deal << " draw " << mode.draw;
        if (r.verdict == Verdict::won) {
          Replayer::Result replay = Replayer::Replay(d, mode.draw, r.moves);
          EXPECT_TRUE(replay.won) << "deal " << c.deal << " draw " << mode.draw << ": " << replay.error;
        }
      }
    }
  }
}

// A team shares out the positions of a round, and every position it adds is searched by one of its
// members: a lost deal's one complete round adds exactly the positions a single search adds, in
// whatever order the members happen to take them.
TEST(Solver, ATeamSearchesEveryPositionOfARoundOnce) {
  struct Case {
    int draw;
    uint64_t deal;
  };
  for (const Case& c : {Case{1, 159}, Case{3, 256}, Case{3, 10}}) {
    Deal d = BenchDeal(c.deal);
    SolverOptions o = Budget(c.draw, 6000000);
    o.restarts = false;
    o.memoryBytes = size_t{128} << 20;
    SolveResult alone = Solver(o).Solve(d);
    ASSERT_EQ(alone.verdict, Verdict::lost) << "deal " << c.deal << " draw " << c.draw;
    o.threads = 4;
    Solver team(o);
    for (int again = 0; again < 2; ++again) {
      SolveResult r = team.Solve(d);
      EXPECT_EQ(r.verdict, Verdict::lost) << "deal " << c.deal << " draw " << c.draw;
      EXPECT_EQ(r.states, alone.states) << "deal " << c.deal << " draw " << c.draw;
    }
  }
}

// Every search technique only prunes what cannot matter: switching one off never turns a won
// deal into a lost one or the other way round, and every win still replays.
TEST(Solver, TechniquesAgreeOnVerdicts) {
  using Switch = void (*)(SolverOptions&);
  const Switch switches[] = {
      [](SolverOptions&) {},
      [](SolverOptions& o) { o.safeAutoPlay = false; },
      [](SolverOptions& o) { o.canonicalTableau = false; },
      [](SolverOptions& o) { o.talonCycle = false; },
      [](SolverOptions& o) { o.orderMoves = false; },
      [](SolverOptions& o) { o.restarts = false; },
      [](SolverOptions& o) { o.pendingPiles = true; },
      [](SolverOptions& o) { o.bestFirst = true; },
      [](SolverOptions& o) { o.safeTalonAutoPlay = false; },
      [](SolverOptions& o) { o.reversibleAutoPlay = false; },
      [](SolverOptions& o) { o.openLastRound = false; },
      [](SolverOptions& o) { o.deadCards = false; },
      [](SolverOptions& o) { o.coveredCards = false; },
      [](SolverOptions& o) { o.stuckTalon = false; },
      [](SolverOptions& o) { o.coverChains = false; },
      [](SolverOptions& o) { o.cutDeepLines = false; },
      [](SolverOptions& o) { o.plainRounds = false; },
  };
  std::vector<Deal> deals = {fixtures::Stuck(), fixtures::EasyRandom()};
  // Stream 12345: deals 65 and 77 are lost in draw three after some search, 1-3 are won.
  for (uint64_t i : {1, 2, 3, 65, 77}) {
    DealRandom random(DealRandom::StreamSeed(12345, i));
    deals.push_back(random.Shuffle());
  }
  for (int draw : {1, 3}) {
    for (size_t d = 0; d < deals.size(); ++d) {
      Verdict decided = Verdict::unknown;
      int votes = 0;
      for (size_t k = 0; k < std::size(switches); ++k) {
        SolverOptions o = Budget(draw, 4000);
        switches[k](o);
        Solver s(o);
        SolveResult r = s.Solve(deals[d]);
        if (r.verdict == Verdict::won) {
          EXPECT_TRUE(Replayer::Replay(deals[d], draw, r.moves).won);
        }
        if (r.verdict == Verdict::unknown) continue;
        if (decided == Verdict::unknown) decided = r.verdict;
        EXPECT_EQ(r.verdict, decided) << "deal " << d << " draw " << draw << " switch " << k;
        ++votes;
      }
      if (d == 0 || (draw == 3 && d >= 5)) {
        EXPECT_GE(votes, 2) << "lost deal " << d << " decided too rarely to compare";
      }
    }
  }
}

}  // namespace
}  // namespace levelgen
