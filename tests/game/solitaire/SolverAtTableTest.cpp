// The solver at the game screen's table, through the whole scene: the dead-end notice and its
// rewind, the warning before a losing move, and hints along the winning line.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/player/DataSolverSetting.h"
#include "game/screens/SolverAtTable.h"
#include "game/screens/UITipLosingMove.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/SolverPosition.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace table_test {
namespace {

using levelgen::CertMove;
using levelgen::Position;
using levelgen::Verdict;

constexpr int kEasyChapter = 4;
// Easy table line 3 in draw one: ten moves into the solver's line the waste's top onto the
// third pile loses the deal (see the watch's own tests).
constexpr int kEasyLine = 2;
constexpr int kMovesBeforeTheLoss = 10;
const CertMove kLosingMove{CardAnchor::DRAW_SLOT_UC, CardAnchor::PLAY_SLOT3_UC, 1};

class SolverAtTableTest : public ::testing::Test {
 protected:
  SolverAtTableTest() : scene_(Options()) {}

  static SceneOptions Options() {
    SceneOptions options;
    options.shippedTables = true;
    return options;
  }

  SolverAtTable& Solver() { return *scene_.game->solverAtTable.Get(); }
  TableWatch& Watch() { return Solver().Watch(); }
  int Depth() const { return DataMoveHistory::Instance()->Count(); }
  Position TablePosition() const { return solver_view::PositionOf(scene_.rule->RuleTable()); }

  // Runs frames until the table is at rest and the watch has decided what it was shown.
  void SettleAndDecide() {
    for (int i = 0; i < 600; ++i) {
      ASSERT_TRUE(scene_.Settle());
      scene_.harness.RunFrames(2);
      if (scene_.game->isWin) return;
      if (!Watch().Busy() && Watch().Depth() == Depth() && Watch().Current() != Verdict::unknown) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << "the watch never decided the position at move " << Depth();
  }

  void DealEasyLine() {
    ASSERT_TRUE(scene_.Deal(kEasyLine, kEasyChapter));
    SettleAndDecide();
    ASSERT_EQ(Watch().Current(), Verdict::won);
  }

  // Makes a move of the solver's kind on the table, as the game's own code does on a tap.
  void Play(const CertMove& move) {
    DataSolitaireRule& rule = *scene_.rule;
    if (move.from == CardAnchor::DECK_SLOT_UC) {
      rule.deckSlot->OnUICardClick(rule.deckSlot->Peek());
    } else if (move.to == CardAnchor::DECK_SLOT_UC) {
      scene_.game->BtnResetDeckCard();
    } else {
      rule.GetSlotByUC(move.from)->SendTo(rule.GetSlotByUC(move.to), move.count);
    }
    SettleAndDecide();
  }

  // Drags the top card of `from` onto `to` through the input, as a player would.
  void Drag(int from, int to) {
    scene_.DragOnto(scene_.rule->GetSlotByUC(from)->Peek(), scene_.rule->GetSlotByUC(to));
    ASSERT_TRUE(scene_.Settle());
  }

  // The first moves of the line from the deal, with the table's counters and position after
  // the last of them.
  struct Reached {
    Position position;
    int score = 0, moves = 0;
  };
  Reached PlayLineTo(int depth) {
    for (int k = 0; k < depth; ++k) {
      const CertMove next = Watch().Line()->front();
      Play(next);
      EXPECT_EQ(Watch().Current(), Verdict::won) << "move " << k;
    }
    return {TablePosition(), scene_.game->ScoreNum(), scene_.game->MoveNum()};
  }

  UITipLosingMove* Warning() { return Solver().Warning(); }

  TableScene scene_;
};

// The notice comes with the loss; its rewind undoes move by move back to the last winnable
// position with the counters the player's own undos give, and the line from there wins.
TEST_F(SolverAtTableTest, RewindLandsOnTheLastWinnablePosition) {
  DealEasyLine();
  const Reached before = PlayLineTo(kMovesBeforeTheLoss);
  ASSERT_EQ(Depth(), kMovesBeforeTheLoss);
  EXPECT_FALSE(Solver().NoticeShown());

  Play(kLosingMove);
  ASSERT_EQ(Watch().Current(), Verdict::lost);
  EXPECT_TRUE(Solver().NoticeShown());
  // Two more moves dig deeper; the deal stays lost and the notice stays.
  for (int k = 0; k < 2; ++k) {
    const std::vector<CertMove> moves = solver_view::CardMoves(TablePosition());
    ASSERT_FALSE(moves.empty());
    Play(moves.front());
    EXPECT_EQ(Watch().Current(), Verdict::lost);
  }
  EXPECT_TRUE(Solver().NoticeShown());

  Solver().BtnRewind();
  EXPECT_FALSE(Solver().NoticeShown());
  ASSERT_TRUE(scene_.harness.RunUntil([&] { return !Solver().Rewinding(); }, 60 * 20));
  SettleAndDecide();
  EXPECT_EQ(Depth(), kMovesBeforeTheLoss);
  EXPECT_EQ(TablePosition(), before.position);
  EXPECT_EQ(scene_.game->ScoreNum(), before.score);
  EXPECT_EQ(scene_.game->MoveNum(), before.moves);
  EXPECT_EQ(Watch().Current(), Verdict::won);
  EXPECT_FALSE(Solver().NoticeShown());
  EXPECT_TRUE(scene_.CheckInvariants(true).empty());

  // The line from the rewound position plays out to the win.
  for (int k = 0; k < 400 && !scene_.game->isWin; ++k) {
    const std::vector<CertMove>* line = Watch().Line();
    ASSERT_TRUE(line && !line->empty()) << "no line at move " << Depth();
    Play(line->front());
  }
  EXPECT_TRUE(scene_.game->isWin);
}

// With the warning on, a drop that would lose the deal waits for the answer; a move that keeps
// the deal winnable never asks.
TEST_F(SolverAtTableTest, WarnsOnlyBeforeAProvenLoss) {
  DataSolverSetting::Instance()->SetWarnLosingMove(true);
  DealEasyLine();
  PlayLineTo(kMovesBeforeTheLoss);
  SettleAndDecide();
  ASSERT_EQ(Watch().After(kLosingMove), Verdict::lost);

  const int waste = scene_.rule->drawSlot->Peek()->uc;
  Drag(kLosingMove.from, kLosingMove.to);
  UITipLosingMove* warning = Warning();
  ASSERT_NE(warning, nullptr) << "a losing drop was made without asking";
  EXPECT_EQ(Depth(), kMovesBeforeTheLoss);
  EXPECT_EQ(scene_.rule->drawSlot->Peek()->uc, waste) << "the card did not go home";

  warning->BtnPlay();
  ASSERT_TRUE(scene_.harness.RunUntil([&] { return Warning() == nullptr; }));
  SettleAndDecide();
  EXPECT_EQ(Depth(), kMovesBeforeTheLoss + 1);
  EXPECT_EQ(scene_.rule->GetSlotByUC(kLosingMove.to)->Peek()->uc, waste);
  EXPECT_EQ(Watch().Current(), Verdict::lost);

  // Undo, then a move of the line through the same input: no question.
  scene_.game->BtnUndo();
  SettleAndDecide();
  ASSERT_EQ(Watch().Current(), Verdict::won);
  CertMove next = Watch().Line()->front();
  while (next.from == CardAnchor::DECK_SLOT_UC || next.count != 1) {
    Play(next);
    next = Watch().Line()->front();
  }
  const int depth = Depth();
  Drag(next.from, next.to);
  EXPECT_EQ(Warning(), nullptr);
  SettleAndDecide();
  EXPECT_EQ(Depth(), depth + 1);
}

// The line hint shows the line's next move with the usual sliding copy; the move is legal and
// the rest of the line wins from where it leads.
TEST_F(SolverAtTableTest, LineHintShowsTheNextMoveOfAWinningLine) {
  DataSolverSetting::Instance()->SetLineHints(true);
  DealEasyLine();
  PlayLineTo(3);
  std::vector<CertMove> line = *Watch().Line();
  // A card move to show (draws frame the stock).
  while (line.front().from == CardAnchor::DECK_SLOT_UC || line.front().to == CardAnchor::DECK_SLOT_UC) {
    Play(line.front());
    line = *Watch().Line();
  }
  const CertMove next = line.front();
  const Position here = TablePosition();
  Position after = here;
  ASSERT_TRUE(solver_view::Play(after, next, false)) << "the hinted move is not legal";
  for (size_t k = 1; k < line.size(); ++k) ASSERT_TRUE(solver_view::Play(after, line[k], false));
  for (uint8_t up : after.foundation) EXPECT_EQ(up, levelgen::kRanks);

  const std::vector<UICard*> moving = scene_.rule->GetSlotByUC(next.from)->PeekCards(next.count);
  scene_.game->BtnHint();
  std::vector<int> shown;
  for (const auto& child : scene_.rule->tableTrans->children()) {
    UICard* card = child->GetComponent<UICard>();
    if (card &&
        std::find(scene_.rule->allCards.begin(), scene_.rule->allCards.end(), card) == scene_.rule->allCards.end())
      shown.push_back(card->uc);
  }
  std::vector<int> expected;
  for (const UICard* card : moving) expected.push_back(card->uc);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(TablePosition(), here) << "a hint changed the table";
}

}  // namespace
}  // namespace table_test

namespace table_test {
namespace {

// With every switch that needs it off, nothing is checked; turning one on checks the table now.
TEST_F(SolverAtTableTest, ChecksNothingWhileNoSwitchNeedsIt) {
  DataSolverSetting& setting = *DataSolverSetting::Instance();
  setting.SetDeadEndNotice(false);
  ASSERT_TRUE(scene_.Deal(kEasyLine, kEasyChapter));
  scene_.harness.RunFrames(30);
  EXPECT_EQ(Watch().Depth(), -1);
  EXPECT_FALSE(Watch().Busy());

  setting.SetLineHints(true);
  SettleAndDecide();
  EXPECT_EQ(Watch().Depth(), 0);
  EXPECT_EQ(Watch().Current(), Verdict::won);
}

}  // namespace
}  // namespace table_test
