#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/solitaire/SolverPosition.h"
#include "game/solitaire/TableWatch.h"
#include "game/solitaire/WinnabilityWatch.h"
#include "tools/levelgen/DealRandom.h"

namespace {

using levelgen::CertMove;
using levelgen::Position;
using levelgen::Verdict;

// Work handed to the "main thread", run when the test says so.
class Mailbox {
 public:
  WinnabilityWatch::Deliver Deliver() {
    return [this](std::function<void()> work) {
      std::lock_guard lock(mutex_);
      work_.push_back(std::move(work));
    };
  }
  void RunAll() {
    std::vector<std::function<void()>> ready;
    {
      std::lock_guard lock(mutex_);
      ready.swap(work_);
    }
    for (auto& work : ready) work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

// Waits for the worker to finish what it was given (bounded, so a hang fails instead of blocking).
template <class Watch>
void Drain(const Watch& watch) {
  for (int i = 0; i < 2000 && watch.Busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(watch.Busy());
}

levelgen::Deal LevelLine(const std::string& table, int line) {
  std::ifstream in(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + table);
  std::string text;
  for (int i = 0; i <= line && std::getline(in, text);) ++i;
  std::string error;
  return levelgen::Deal::Parse(text, error).value();
}

Position AsDealt(const levelgen::Deal& deal) {
  Position p;
  for (int i = 0; i < levelgen::kTableauPiles; ++i) {
    for (int k = 0; k <= i; ++k) p.tableau[i].push_back(static_cast<uint8_t>(deal.TableauCard(i, k)));
    p.faceDown[i] = static_cast<uint8_t>(i);
  }
  for (int k = levelgen::kCards - 1; k >= levelgen::kTableauCards; --k) p.talon.push_back(deal.cards[k]);
  return p;
}

// The table a position stands for, as the piles would report it.
klondike::Table TableOf(const Position& p) {
  klondike::Table table;
  for (int i = 0; i < levelgen::kTableauPiles; ++i) {
    klondike::Pile& pile = table[CardAnchor::PlaySlotUC(i)];
    for (size_t k = 0; k < p.tableau[i].size(); ++k) {
      pile.cards.push_back(p.tableau[i][k]);
      pile.up.push_back(k >= p.faceDown[i]);
    }
  }
  for (int suit = 0; suit < levelgen::kSuits; ++suit)
    for (int rank = 1; rank <= p.foundation[suit]; ++rank) {
      table[p.foundationPile[suit]].cards.push_back(levelgen::CardOf(suit, rank));
      table[p.foundationPile[suit]].up.push_back(true);
    }
  for (int k = 0; k < p.wasteSize; ++k) {
    table[CardAnchor::DRAW_SLOT_UC].cards.push_back(p.talon[k]);
    table[CardAnchor::DRAW_SLOT_UC].up.push_back(true);
  }
  for (size_t k = p.talon.size(); k-- > p.wasteSize;) {
    table[CardAnchor::DECK_SLOT_UC].cards.push_back(p.talon[k]);
    table[CardAnchor::DECK_SLOT_UC].up.push_back(false);
  }
  return table;
}

levelgen::SolveResult Solve(const Position& p, int draw) {
  levelgen::SolverOptions o;
  o.draw = draw;
  o.seconds = 1e9;
  o.maxStates = 200000;
  o.memoryBytes = WinnabilityWatch::TableBytes;
  return levelgen::Solver(o).Solve(p);
}

bool AllUp(const Position& p) {
  for (uint8_t n : p.foundation)
    if (n != levelgen::kRanks) return false;
  return true;
}

// Whether the line, played on the position by the table's rules, fills every foundation.
bool LineWins(Position p, const std::vector<CertMove>& line, bool drawThree) {
  for (const CertMove& move : line)
    if (!solver_view::Play(p, move, drawThree)) return false;
  return AllUp(p);
}

// Easy table line 3 in draw one: ten moves into the solver's line, taking the waste's top onto
// the third pile loses (the solver proves it within a few dozen positions).
struct LosingMove {
  Position before;
  std::vector<CertMove> played;
  CertMove move{CardAnchor::DRAW_SLOT_UC, CardAnchor::PLAY_SLOT3_UC, 1};
};
LosingMove EasyLineThreeLosingMove() {
  LosingMove fixture;
  fixture.before = AsDealt(LevelLine("levelEasy", 2));
  const levelgen::SolveResult whole = Solve(fixture.before, 1);
  EXPECT_EQ(whole.verdict, Verdict::won);
  for (int k = 0; k < 10 && k < static_cast<int>(whole.moves.size()); ++k) {
    EXPECT_TRUE(solver_view::Play(fixture.before, whole.moves[k], false));
    fixture.played.push_back(whole.moves[k]);
  }
  return fixture;
}

TEST(SolverView, TheTableAndItsPositionAgree) {
  const Position dealt = AsDealt(LevelLine("level1", 0));
  EXPECT_EQ(solver_view::PositionOf(TableOf(dealt)), dealt);
  // A top still face down (its turn-up animating) counts as turned up.
  klondike::Table table = TableOf(dealt);
  table[CardAnchor::PLAY_SLOT3_UC].up.back() = false;
  EXPECT_EQ(solver_view::PositionOf(table), dealt);
}

// Codes 0..51 dealt in order: tableau tops A♠, 3♠, 6♠, 10♠, 2♥, 8♥, 2♣ over face-down cards,
// the stock's top K♦.
TEST(SolverView, PlaysMovesAsTheRulesDo) {
  levelgen::Deal identity;
  for (int i = 0; i < levelgen::kCards; ++i) identity.cards[i] = static_cast<uint8_t>(i);
  const struct {
    const char* name;
    CertMove move;
    bool legal;
  } cases[] = {
      {"ace up", {6, 2, 1}, true},
      {"ace onto a black three", {6, 7, 1}, false},
      {"two of hearts onto an empty foundation", {10, 2, 1}, false},
      {"draw one", {0, 1, 1}, true},
      {"draw three in draw one", {0, 1, 3}, false},
      {"recycle with a full stock", {1, 0, 0}, false},
      {"the empty waste's top", {1, 8, 1}, false},
  };
  for (const auto& c : cases) {
    Position p = AsDealt(identity);
    EXPECT_EQ(solver_view::Play(p, c.move, false), c.legal) << c.name;
    if (!c.legal) {
      EXPECT_EQ(p, AsDealt(identity)) << c.name << " changed the position";
    }
  }
  // The ace leaves its pile empty; the three of spades leaves its face-down two turned up.
  Position p = AsDealt(identity);
  ASSERT_TRUE(solver_view::Play(p, {6, 2, 1}, false));
  EXPECT_TRUE(p.tableau[0].empty());
  EXPECT_EQ(p.foundationPile[0], 2);
  ASSERT_TRUE(solver_view::Play(p, {7, 2, 1}, false) == false);
  ASSERT_TRUE(solver_view::Play(p, {8, 9, 1}, false) == false);
  EXPECT_TRUE(solver_view::OneMoveApart(AsDealt(identity), p, false));
  EXPECT_FALSE(solver_view::OneMoveApart(p, AsDealt(identity), false)) << "an ace never comes down to an empty pile";
}

// A check cancelled by a newer position never reports, whether it was still running or had
// finished and waited for the main thread.
TEST(WinnabilityWatch, ACancelledCheckNeverReportsIntoALaterPosition) {
  Mailbox mailbox;
  std::vector<WinnabilityWatch::Report> reports;
  WinnabilityWatch watch([&reports](const WinnabilityWatch::Report& r) { reports.push_back(r); }, mailbox.Deliver());
  // Deal 159 of the solver benchmark's stream takes draw three many seconds to decide.
  levelgen::DealRandom random(levelgen::DealRandom::StreamSeed(1, 159));
  const Position hard = AsDealt(random.Shuffle());
  const Position easy = AsDealt(LevelLine("levelEasy", 0));

  watch.Restart({{hard, true, 30.0, 1}});
  const uint64_t second = watch.Restart({{easy, false, WinnabilityWatch::CheckSeconds, 2}});
  Drain(watch);
  mailbox.RunAll();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].generation, second);
  EXPECT_EQ(reports[0].tag, 2);
  EXPECT_EQ(reports[0].result.verdict, Verdict::won);

  reports.clear();
  watch.Restart({{easy, false, WinnabilityWatch::CheckSeconds, 3}});
  Drain(watch);  // its report waits in the mailbox
  watch.Restart({{hard, true, 30.0, 4}});
  mailbox.RunAll();
  EXPECT_TRUE(reports.empty()) << "a finished check of an older position reported";
  watch.Cancel();
  Drain(watch);
  mailbox.RunAll();
  EXPECT_TRUE(reports.empty()) << "the cancelled hard check reported";
}

// Verdicts of known positions, each winning line played out by the table's rules.
TEST(TableWatch, DecidesKnownPositions) {
  const LosingMove losing = EasyLineThreeLosingMove();
  Position lost = losing.before;
  ASSERT_TRUE(solver_view::Play(lost, losing.move, false));
  const struct {
    const char* name;
    Position position;
    bool drawThree;
    Verdict verdict;
  } cases[] = {
      {"first easy deal, draw one", AsDealt(LevelLine("levelEasy", 0)), false, Verdict::won},
      {"first easy deal, draw three", AsDealt(LevelLine("levelEasy", 0)), true, Verdict::won},
      {"a daily deal", AsDealt(LevelLine("DailyLevel", 0)), false, Verdict::won},
      {"ten moves into a line", losing.before, false, Verdict::won},
      {"after the losing move", lost, false, Verdict::lost},
  };
  for (const auto& c : cases) {
    Mailbox mailbox;
    TableWatch watch(mailbox.Deliver());
    std::vector<Verdict> heard;
    watch.onVerdict.Add([&heard](Verdict v) { heard.push_back(v); });
    watch.Observe(TableOf(c.position), 0, c.drawThree);
    EXPECT_EQ(watch.Current(), Verdict::unknown) << c.name << ": decided before its check";
    Drain(watch);
    mailbox.RunAll();
    EXPECT_EQ(watch.Current(), c.verdict) << c.name;
    EXPECT_EQ(heard, std::vector<Verdict>{c.verdict}) << c.name;
    if (c.verdict == Verdict::won) {
      ASSERT_NE(watch.Line(), nullptr);
      EXPECT_TRUE(LineWins(c.position, *watch.Line(), c.drawThree)) << c.name << ": the line does not win";
    } else {
      EXPECT_EQ(watch.Line(), nullptr) << c.name;
    }
  }
}

// Along the line and after a proven loss the watch knows the verdict without a new check; a
// new deal forgets what it knew.
TEST(TableWatch, KnowsFollowingPositionsWithoutACheck) {
  Mailbox mailbox;
  TableWatch watch(mailbox.Deliver());
  const LosingMove losing = EasyLineThreeLosingMove();
  watch.Observe(TableOf(losing.before), 10, false);
  Drain(watch);
  mailbox.RunAll();
  ASSERT_EQ(watch.Current(), Verdict::won);
  const std::vector<CertMove> line = *watch.Line();

  Position next = losing.before;
  ASSERT_TRUE(solver_view::Play(next, line.front(), false));
  watch.Observe(TableOf(next), 11, false);
  EXPECT_FALSE(watch.Busy());
  EXPECT_EQ(watch.Current(), Verdict::won);
  EXPECT_EQ(*watch.Line(), std::vector<CertMove>(line.begin() + 1, line.end()));

  // Back to depth 10 (an undo) and the losing move instead.
  watch.Observe(TableOf(losing.before), 10, false);
  EXPECT_FALSE(watch.Busy());
  EXPECT_EQ(watch.Current(), Verdict::won);
  Position lost = losing.before;
  ASSERT_TRUE(solver_view::Play(lost, losing.move, false));
  watch.Observe(TableOf(lost), 11, false);
  Drain(watch);
  mailbox.RunAll();
  ASSERT_EQ(watch.Current(), Verdict::lost);
  EXPECT_EQ(watch.LastWinnable(0), 10);
  EXPECT_EQ(watch.LastWinnable(11), -1) << "no winnable position above the floor";

  // Any move from the lost position stays lost, known at once.
  const std::vector<CertMove> moves = solver_view::CardMoves(lost);
  ASSERT_FALSE(moves.empty());
  Position later = lost;
  ASSERT_TRUE(solver_view::Play(later, moves.front(), false));
  watch.Observe(TableOf(later), 12, false);
  EXPECT_FALSE(watch.Busy());
  EXPECT_EQ(watch.Current(), Verdict::lost);
  EXPECT_EQ(watch.LastWinnable(0), 10);

  // A new deal at depth 0 is checked afresh.
  watch.Observe(TableOf(AsDealt(LevelLine("levelEasy", 0))), 0, false);
  EXPECT_EQ(watch.Current(), Verdict::unknown);
  EXPECT_EQ(watch.LastWinnable(0), -1);
}

// The outcome of a card move is lost only when a check proved it; the line's move wins and a
// move not checked yet is unknown.
TEST(TableWatch, WarnsOnlyOfProvenLosses) {
  Mailbox mailbox;
  TableWatch watch(mailbox.Deliver());
  const LosingMove losing = EasyLineThreeLosingMove();
  watch.Observe(TableOf(losing.before), 10, false);
  Drain(watch);
  mailbox.RunAll();
  ASSERT_EQ(watch.Current(), Verdict::won);
  EXPECT_EQ(watch.After(losing.move), Verdict::unknown) << "moves are not checked while the warning is off";
  EXPECT_EQ(watch.After(watch.Line()->front()), Verdict::won);

  watch.SetCheckMoves(true);
  EXPECT_EQ(watch.After(losing.move), Verdict::unknown) << "decided before its check ran";
  Drain(watch);
  mailbox.RunAll();
  EXPECT_EQ(watch.After(losing.move), Verdict::lost);
  int lostMoves = 0;
  for (const CertMove& move : solver_view::CardMoves(losing.before)) {
    const Verdict after = watch.After(move);
    if (after != Verdict::lost) continue;
    ++lostMoves;
    // Every move called losing is one the solver proves lost on its own.
    Position p = losing.before;
    ASSERT_TRUE(solver_view::Play(p, move, false));
    EXPECT_EQ(Solve(p, 1).verdict, Verdict::lost) << move.from << ":" << move.to << ":" << move.count;
  }
  EXPECT_GE(lostMoves, 1);
}

}  // namespace
