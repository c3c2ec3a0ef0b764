/*
 * Checks single moves on small hand-made tables. A Layout names the cards of each pile, Arrange
 * puts them on a fresh TableScene, and a tap or a direct call sets off the move; Settle must come
 * before the piles are compared, because cards travel over several frames. The results are read
 * from the piles, from the entry in DataMoveHistory and from the score on UIGame. Piles are known
 * by slot codes: 0 is the stock, 1 the waste, 2 to 5 the foundations and 6 to 12 the tableau.
 */
#include <gtest/gtest.h>

#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using table_test::Layout;
using table_test::SceneOptions;
using table_test::TableScene;

// Suits count from 1, as CardSuit::ToCode is given them here, and ranks run from 1 for the ace to
// 13 for the king.
constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// One tap with all it should cause. The same entry also serves to check the undo, since the layout
// is what must come back.
struct TapCase {
  const char* name;
  Layout layout;
  int tapped;  // card code tapped, or -1 for the recycle button
  // The slot codes of the source and target piles, then the number of cards moved together.
  int from, to, count;
  // True when the move uncovers a face-down card in the source pile and turns it.
  bool flip;
  // Points as the history stores them; the score on screen is 20 times as large.
  int score;
  std::vector<int> landed;  // the target pile's codes afterwards
  const char* sound;        // the landing sound
};

// Lets an entry of the table fill in just the piles it needs, leaving the others empty.
Layout Make(std::function<void(Layout&)> fill) {
  Layout layout;
  fill(layout);
  return layout;
}

std::vector<TapCase> TapCases() {
  return {
      {"waste to tableau",
       Make([](Layout& l) {
         l.waste = {C_(H, 6)};
         l.play[0] = {C_(S, 7)};
       }),
       C_(H, 6),
       1,
       6,
       1,
       false,
       5,
       {C_(S, 7), C_(H, 6)},
       "se_placecard"},
      {"waste to foundation",
       Make([](Layout& l) { l.waste = {C_(D, 1)}; }),
       C_(D, 1),
       1,
       2,
       1,
       false,
       10,
       {C_(D, 1)},
       "se_placewincard"},
      {"tableau to foundation turns the card below",
       Make([](Layout& l) {
         // Piles are written from bottom to top, and faceDown counts cards from the bottom: the
         // nine is hidden and the ace on top is open.
         l.play[2] = {C_(D, 9), C_(S, 1)};
         l.faceDown[2] = 1;
       }),
       C_(S, 1),
       8,
       2,
       1,
       true,
       10,
       {C_(S, 1)},
       "se_placewincard"},
      {"whole face-up run to tableau",
       Make([](Layout& l) {
         // The nine is hidden, so the open run starts at the seven. Tapping its first card takes
         // all three cards to the black eight, and the 5 points come with turning the nine.
         l.play[0] = {C_(C, 9), C_(H, 7), C_(S, 6), C_(H, 5)};
         l.faceDown[0] = 1;
         l.play[1] = {C_(C, 8)};
       }),
       C_(H, 7),
       6,
       7,
       3,
       true,
       5,
       {C_(C, 8), C_(H, 7), C_(S, 6), C_(H, 5)},
       "se_placecard"},
      {"part of a run to tableau",
       Make([](Layout& l) {
         // The tapped seven leaves from the middle of an open run with the six on it. The eight it
         // lay on was open already, so nothing turns and no points are given.
         l.play[0] = {C_(S, 9), C_(H, 8), C_(S, 7), C_(H, 6)};
         l.play[3] = {C_(D, 8)};
       }),
       C_(S, 7),
       6,
       9,
       2,
       false,
       0,
       {C_(D, 8), C_(S, 7), C_(H, 6)},
       "se_placecard"},
      {"king leaving its pile empty",
       Make([](Layout& l) { l.play[0] = {C_(S, 13)}; }),
       C_(S, 13),
       6,
       7,
       1,
       false,
       0,
       {C_(S, 13)},
       "se_placecard"},
      {"king lying on a face-down card",
       Make([](Layout& l) {
         // A king goes to the first empty pile. Unlike the lone king in the case before, this one
         // uncovers a card, which earns the 5 points.
         l.play[0] = {C_(D, 2), C_(S, 13)};
         l.faceDown[0] = 1;
       }),
       C_(S, 13),
       6,
       7,
       1,
       true,
       5,
       {C_(S, 13)},
       "se_placecard"},
      {"foundation to tableau",
       Make([](Layout& l) {
         // The five lies on a foundation that has nowhere else to take it, so it goes back down to
         // the red six and costs 10 points.
         l.win[0] = {C_(S, 1), C_(S, 2), C_(S, 3), C_(S, 4), C_(S, 5)};
         l.play[4] = {C_(H, 6)};
       }),
       C_(S, 5),
       2,
       10,
       1,
       false,
       -10,
       {C_(H, 6), C_(S, 5)},
       "se_placecard"},
      {"foundation to the first other empty foundation",
       Make([](Layout& l) { l.win[1] = {C_(H, 1)}; }),
       C_(H, 1),
       3,
       2,
       1,
       false,
       0,
       {C_(H, 1)},
       "se_placewincard"},
      {"draw one",
       Make([](Layout& l) {
         // The last card listed is the top of the stock, so the three is drawn.
         l.stock = {C_(S, 2), C_(S, 3)};
       }),
       C_(S, 3),
       0,
       1,
       1,
       false,
       0,
       {C_(S, 3)},
       "se_drawcard1"},
      {"recycle",
       Make([](Layout& l) {
         // Recycling reverses the waste: the two, which was drawn first, ends on top of the stock
         // and will be drawn first again.
         l.waste = {C_(S, 2), C_(S, 3)};
       }),
       -1,
       1,
       0,
       2,
       false,
       0,
       {C_(S, 3), C_(S, 2)},
       "se_resetdeckcard"},
  };
}

TEST(PileMoves, EveryKindOfMoveIsRecordedWithItsPoints) {
  for (const TapCase& c : TapCases()) {
    SCOPED_TRACE(c.name);
    TableScene scene;
    scene.Arrange(c.layout);
    if (c.tapped >= 0) {
      scene.TapCard(c.tapped);
    } else {
      // No card stands for the recycle button, so its handler is called directly.
      scene.game->BtnResetDeckCard();
    }
    ASSERT_TRUE(scene.Settle());
    DataMoveHistory* history = DataMoveHistory::Instance();
    // Must hold before Peek is followed, since the move is read through the pointer it returns.
    ASSERT_EQ(history->Count(), 1);
    const Move& move = *history->Peek();
    EXPECT_EQ(move.from, c.from);
    EXPECT_EQ(move.to, c.to);
    EXPECT_EQ(move.count, c.count);
    EXPECT_EQ(move.flip, c.flip);
    EXPECT_EQ(move.score, c.score);
    EXPECT_TRUE(move.canUndo);
    // Five points show as 100, and a card taken back from a foundation shows as -200, so the score
    // may fall below zero.
    EXPECT_EQ(scene.game->scoreNum, 20 * c.score);
    EXPECT_EQ(scene.game->textScore->text(), std::to_string(20 * c.score));
    EXPECT_EQ(scene.game->moveNum, 1);
    EXPECT_EQ(scene.Codes(scene.rule->GetSlotByUC(c.to)), c.landed);
    const std::vector<std::string> played = scene.Played();
    // Only the presence of the landing sound is checked, as other sounds may be played on the way.
    EXPECT_NE(std::find(played.begin(), played.end(), c.sound), played.end());
    EXPECT_TRUE(scene.game->UndoBtnCanClick());
    if (c.flip) {
      EXPECT_TRUE(scene.rule->GetSlotByUC(c.from)->Peek()->flip);
    }

    // Undo puts everything back and takes the points away again.
    scene.game->BtnUndo();
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(history->Count(), 0);
    EXPECT_EQ(scene.game->scoreNum, 0);
    EXPECT_EQ(scene.game->moveNum, 0);
    EXPECT_FALSE(scene.game->UndoBtnCanClick());
    if (c.flip) {
      // After the undo the moved cards cover the turned card again, so Peek would find the wrong
      // one. In every case that turns a card, that card is the lowest of its pile.
      EXPECT_FALSE(scene.rule->GetSlotByUC(c.from)->cardList.front()->flip);
    }
    auto codesOf = [](const std::vector<int>& codes) { return codes; };
    const Layout& l = c.layout;
    // All piles are compared, not just the two involved, so a card put back in the wrong place
    // shows up.
    EXPECT_EQ(scene.Codes(scene.rule->deckSlot), codesOf(l.stock));
    EXPECT_EQ(scene.Codes(scene.rule->drawSlot), codesOf(l.waste));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene.Codes(scene.rule->winSlot[i]), l.win[i]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(scene.Codes(scene.rule->playSlot[i]), l.play[i]);
  }
}

TEST(PileMoves, RefusedTapsChangeNothing) {
  struct Case {
    const char* name;
    Layout layout;
    int tapped;
    bool shakes;
  };
  // The black five cannot lie on the black six. The hidden ace would fit an empty foundation but
  // may not be played while face down, and it is refused silently, as is the foundation card.
  const Case cases[] = {
      {"tableau card with nowhere to go", Make([](Layout& l) {
         l.play[0] = {C_(S, 5)};
         l.play[1] = {C_(C, 6)};
       }),
       C_(S, 5), true},
      {"waste card with nowhere to go", Make([](Layout& l) { l.waste = {C_(S, 5)}; }), C_(S, 5), true},
      {"face-down tableau card", Make([](Layout& l) {
         l.play[0] = {C_(S, 1), C_(S, 5)};
         l.faceDown[0] = 1;
       }),
       C_(S, 1), false},
      {"foundation card with nowhere to go", Make([](Layout& l) {
         l.win[0] = {C_(S, 1), C_(S, 2)};
       }),
       C_(S, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableScene scene;
    scene.Arrange(c.layout);
    UICard* card = scene.Card(c.tapped);
    const engine::Vec3 before = card->GetPosition();
    // The face-down card is covered but for its top strip.
    scene.TapCard(c.tapped);
    // Thirty frames give a refused card time to shake and come to rest, so the position below must
    // match exactly.
    scene.harness.RunFrames(30);
    EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
    EXPECT_EQ(card->GetPosition(), before);
    EXPECT_EQ(card->parentSlot->IndexOf(card) >= 0, true);
    const std::vector<std::string> played = scene.Played();
    // The whole list of sounds is compared, so a silent refusal must play nothing at all.
    EXPECT_EQ(played, c.shakes ? std::vector<std::string>{"se_errowcard"} : std::vector<std::string>{});
  }
}

TEST(PileMoves, TapPrefersFoundationThenLeftmostTableau) {
  // A black 6 fits the red 7s of piles 2 and 5; its foundation holds the 5.
  Layout layout;
  layout.play[0] = {C_(S, 6)};
  layout.play[1] = {C_(H, 7)};
  layout.play[4] = {C_(D, 7)};
  layout.win[2] = {C_(S, 1), C_(S, 2), C_(S, 3), C_(S, 4), C_(S, 5)};
  {
    TableScene scene;
    scene.Arrange(layout);
    EXPECT_EQ(scene.rule->GetAvailableSlot(scene.Card(C_(S, 6))), scene.rule->winSlot[2]);
  }
  // With only the four on top, the foundation no longer takes the six, and the choice falls to the
  // leftmost red seven, at index 1.
  layout.win[2].pop_back();
  {
    TableScene scene;
    scene.Arrange(layout);
    EXPECT_EQ(scene.rule->GetAvailableSlot(scene.Card(C_(S, 6))), scene.rule->playSlot[1]);
    EXPECT_EQ(scene.rule->GetAvailablePlaySlot(scene.Card(C_(S, 6))), scene.rule->playSlot[1]);
  }
}

TEST(PileMoves, FoundationTopsDecideTheAutoPlayCard) {
  // Foundations at 3, 5, empty and 2: the lowest is "empty", so an ace is played.
  Layout layout;
  layout.win[0] = {C_(S, 1), C_(S, 2), C_(S, 3)};
  layout.win[1] = {C_(H, 1), C_(H, 2), C_(H, 3), C_(H, 4), C_(H, 5)};
  layout.win[3] = {C_(D, 1), C_(D, 2)};
  // The four would fit the first foundation, which stands at 3, but it must wait because the
  // lowest foundation still needs an ace.
  layout.play[0] = {C_(S, 4)};
  layout.play[1] = {C_(C, 1)};
  TableScene scene;
  scene.Arrange(layout);
  scene.rule->AutoPlayOneMove();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[2]), std::vector<int>{C_(C, 1)});
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{C_(S, 4)});
}

TEST(PileMoves, WinNeedsFourFullFoundations) {
  Layout layout;
  // The fourth suit stops at 12, so 51 cards are in place and only one king is missing.
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= (suit == 4 ? 12 : 13); ++rank) layout.win[suit - 1].push_back(C_(suit, rank));
  TableScene scene;
  scene.Arrange(layout);
  EXPECT_FALSE(scene.rule->CheckIsWin());
  EXPECT_FALSE(scene.game->isWin);
}

TEST(PileMoves, PopAndPeekNeverTakePartOfARequest) {
  Layout layout;
  layout.play[0] = {C_(S, 1), C_(S, 2)};
  TableScene scene;
  scene.Arrange(layout);
  UIPlaySlot* pile = scene.rule->playSlot[0];
  // Asking for three of two cards gives an empty list rather than the two there are, and the pile
  // keeps both.
  EXPECT_TRUE(pile->PopCards(3).empty());
  EXPECT_TRUE(pile->PeekCards(3).empty());
  EXPECT_EQ(pile->Count(), 2);
  EXPECT_EQ(pile->PeekCards(2), (std::vector<UICard*>{scene.Card(C_(S, 1)), scene.Card(C_(S, 2))}));
}

TEST(PileMoves, SlotCodesFindTheirPiles) {
  TableScene scene;
  DataSolitaireRule& rule = *scene.rule;
  EXPECT_EQ(rule.GetSlotByUC(0), rule.deckSlot);
  EXPECT_EQ(rule.GetSlotByUC(1), rule.drawSlot);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rule.GetSlotByUC(2 + i), rule.winSlot[i]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rule.GetSlotByUC(6 + i), rule.playSlot[i]);
  // The codes end at 12, and anything beyond gives null instead of some pile.
  EXPECT_EQ(rule.GetSlotByUC(13), nullptr);
  for (UISlot* slot : rule.AllSlots()) EXPECT_EQ(rule.GetSlotByUC(slot->uc), slot);
}

}  // namespace
