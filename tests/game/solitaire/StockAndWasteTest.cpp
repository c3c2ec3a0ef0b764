/*
 * Plays draws, undos, recycles and sorts of the stock and the waste on a live table, and compares
 * the result with exact card lists. The tests arrange a small position, act through a tap or the
 * game's own handler, and call Settle before they read where flying cards came to rest. Lists of
 * codes run from the bottom of a pile to its top, so the last entry is the next card to leave it.
 * A few checks come before Settle on purpose, to see the locked state while cards are in the air.
 */
#include <gtest/gtest.h>

#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::Vec3;
using table_test::Layout;
using table_test::SceneOptions;
using table_test::TableScene;

// Suits count from 1, and C_ joins a suit and a rank into the card code by which the scene looks
// cards up.
constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// The option has to be there when the scene is built: the constructor writes it into the settings
// before it creates the game, and Arrange reads it back from them.
SceneOptions Draw3() {
  SceneOptions options;
  options.draw3 = true;
  return options;
}

// The waste's fan: x offsets of its cards from the anchor, bottom first.
std::vector<float> Fan(const TableScene& scene) {
  // Offsets are taken from the pile's own position, so 0 is the top card's place and negative
  // values lie to its left. They are compared exactly, which needs cards that have landed.
  std::vector<float> xs;
  for (const UICard* card : scene.rule->drawSlot->cardList)
    xs.push_back(card->GetPosition().x - scene.rule->drawSlot->GetPosition().x);
  return xs;
}

TEST(StockAndWaste, DrawThreeThenUndoRestoresTheStock) {
  TableScene scene(Draw3());
  Layout layout;
  layout.stock = {C_(S, 2), C_(S, 3), C_(S, 4), C_(S, 5), C_(S, 6)};
  scene.Arrange(layout);
  scene.TapCard(C_(S, 6));
  ASSERT_TRUE(scene.Settle());
  // The former top lands leftmost; the third from the top becomes the waste's top.
  EXPECT_EQ(scene.Codes(scene.rule->drawSlot), (std::vector<int>{C_(S, 6), C_(S, 5), C_(S, 4)}));
  EXPECT_EQ(Fan(scene), (std::vector<float>{-60, -30, 0}));
  for (const UICard* card : scene.rule->drawSlot->cardList) EXPECT_TRUE(card->flip);
  EXPECT_EQ(scene.Codes(scene.rule->deckSlot), (std::vector<int>{C_(S, 2), C_(S, 3)}));
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_drawcard3"});
  // Three cards make one history entry, which is why a single undo below brings all of them back.
  // The entry is copied here, before that undo.
  const Move move = *DataMoveHistory::Instance()->Peek();
  EXPECT_EQ(move.count, 3);
  EXPECT_EQ(scene.game->moveNum, 1);
  EXPECT_EQ(scene.game->scoreNum, 0);

  scene.game->BtnUndo();
  // The cards belong to no pile while they fly home.
  EXPECT_EQ(scene.rule->ReturningCards().size(), 3u);
  EXPECT_TRUE(scene.rule->drawSlot->cardList.empty());
  ASSERT_TRUE(scene.Settle());
  // The draw turned 4, 5, 6 into 6, 5, 4; the undo has to reverse that again, or the next draw
  // would bring other cards up.
  EXPECT_EQ(scene.Codes(scene.rule->deckSlot), layout.stock);
  for (const UICard* card : scene.rule->deckSlot->cardList) EXPECT_FALSE(card->flip);
  EXPECT_EQ(scene.game->moveNum, 0);

  // The next draw yields the same arrangement.
  scene.TapCard(C_(S, 6));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->drawSlot), (std::vector<int>{C_(S, 6), C_(S, 5), C_(S, 4)}));
}

// With two cards left, a draw of three moves just those two, and the history holds 2, the number
// that really moved.
TEST(StockAndWaste, DrawThreeFromAShortStock) {
  TableScene scene(Draw3());
  Layout layout;
  layout.stock = {C_(S, 2), C_(S, 3)};
  layout.waste = {C_(H, 9), C_(H, 10)};
  scene.Arrange(layout);
  scene.TapCard(C_(S, 3));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->drawSlot), (std::vector<int>{C_(H, 9), C_(H, 10), C_(S, 3), C_(S, 2)}));
  // Places count from the top and stop at the third: of four cards the lower two share -60, then
  // come -30 and 0.
  EXPECT_EQ(Fan(scene), (std::vector<float>{-60, -60, -30, 0}));
  EXPECT_EQ(DataMoveHistory::Instance()->Peek()->count, 2);
  // An empty stock draws nothing.
  EXPECT_TRUE(scene.rule->deckSlot->cardList.empty());
}

TEST(StockAndWaste, DrawOneFansTheTopThree) {
  TableScene scene;
  Layout layout;
  layout.stock = {C_(S, 2), C_(S, 3), C_(S, 4), C_(S, 5)};
  scene.Arrange(layout);
  // Each draw has to land before the next tap, because the stock ignores taps while one is in
  // flight.
  for (int code : {C_(S, 5), C_(S, 4), C_(S, 3)}) {
    scene.TapCard(code);
    ASSERT_TRUE(scene.Settle());
  }
  EXPECT_EQ(scene.Codes(scene.rule->drawSlot), (std::vector<int>{C_(S, 5), C_(S, 4), C_(S, 3)}));
  EXPECT_EQ(Fan(scene), (std::vector<float>{-60, -30, 0}));
  EXPECT_EQ(scene.game->moveNum, 3);
  // Undo of the last draw re-fans what is left.
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  // Taking the 3 away shifts the others one place: the 5 goes from -60 to -30 and the 4 from -30
  // to 0.
  EXPECT_EQ(Fan(scene), (std::vector<float>{-30, 0}));
  EXPECT_EQ(scene.Codes(scene.rule->deckSlot), (std::vector<int>{C_(S, 2), C_(S, 3)}));
}

TEST(StockAndWaste, RecycleThenUndoRebuildsTheWaste) {
  TableScene scene;
  Layout layout;
  layout.waste = {C_(D, 2), C_(D, 3), C_(D, 4), C_(D, 5), C_(D, 6)};
  scene.Arrange(layout);
  scene.game->BtnResetDeckCard();
  // Read before any frame runs: the recycle locks the stock within the call itself.
  EXPECT_EQ(scene.rule->deckSlot->slotState, UISlot::SlotState::animation);
  ASSERT_TRUE(scene.Settle());
  EXPECT_TRUE(scene.harness.log().Contains("AddDeckCard finish callback"));
  // The card drawn first is on top of the stock again, face down.
  EXPECT_EQ(scene.Codes(scene.rule->deckSlot), (std::vector<int>{C_(D, 6), C_(D, 5), C_(D, 4), C_(D, 3), C_(D, 2)}));
  for (const UICard* card : scene.rule->deckSlot->cardList) {
    EXPECT_FALSE(card->flip);
    EXPECT_EQ(card->GetPosition(), scene.rule->deckSlot->GetPosition());
  }
  const Move move = *DataMoveHistory::Instance()->Peek();
  // The recycle is recorded as one move from the waste, pile 1, to the stock, pile 0, with all
  // five cards in its count.
  EXPECT_EQ(move.from, 1);
  EXPECT_EQ(move.to, 0);
  EXPECT_EQ(move.count, 5);
  EXPECT_EQ(scene.game->moveNum, 1);

  scene.game->BtnUndo();
  // There is no Settle here: the undo of a recycle puts the cards back in the waste, fanned and
  // face up, before it returns.
  EXPECT_EQ(scene.Codes(scene.rule->drawSlot), layout.waste);
  EXPECT_EQ(Fan(scene), (std::vector<float>{-60, -60, -60, -30, 0}));
  for (const UICard* card : scene.rule->drawSlot->cardList) EXPECT_TRUE(card->flip);
  EXPECT_TRUE(scene.rule->deckSlot->cardList.empty());
}

TEST(StockAndWaste, RecycleOnlyWhenTheStockIsEmptyAndNothingMoves) {
  TableScene scene;
  Layout layout;
  layout.stock = {C_(S, 2)};
  layout.waste = {C_(S, 3)};
  scene.Arrange(layout);
  // Refused because the stock still holds a card. The log line shows that the call arrived, so the
  // empty history means a refusal.
  scene.game->BtnResetDeckCard();
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
  EXPECT_TRUE(scene.harness.log().Contains("BtnResetDeckCard"));
  scene.TapCard(C_(S, 2));  // the draw takes the last stock card; input is locked while it flies
  EXPECT_FALSE(scene.game->canClick);
  // The stock is empty now, but the drawn card is still flying, so the count stays at the draw's
  // 1. The same call after Settle goes through and makes it 2.
  scene.game->BtnResetDeckCard();
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 1);
  ASSERT_TRUE(scene.Settle());
  scene.game->BtnResetDeckCard();
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 2);
}

TEST(StockAndWaste, StockIgnoresTapsWhileADrawIsLanding) {
  TableScene scene;
  Layout layout;
  layout.stock = {C_(S, 2), C_(S, 3), C_(S, 4)};
  scene.Arrange(layout);
  scene.TapCard(C_(S, 4));
  EXPECT_EQ(scene.rule->deckSlot->slotState, UISlot::SlotState::animation);
  EXPECT_EQ(scene.rule->drawSlot->slotState, UISlot::SlotState::animation);
  // The drawn card still covers the stock on screen, so the second tap goes to the stock directly.
  scene.rule->deckSlot->OnUICardClick(scene.Card(C_(S, 3)));
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 1);
  ASSERT_TRUE(scene.Settle());
  // The waste's landing frees both piles.
  EXPECT_EQ(scene.rule->deckSlot->slotState, UISlot::SlotState::none);
  scene.TapCard(C_(S, 3));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 2);
  // Three taps give two sounds: the ignored one neither moved a card nor played anything.
  EXPECT_EQ(scene.Played(), (std::vector<std::string>{"se_drawcard1", "se_drawcard1"}));
}

TEST(StockAndWaste, WasteShowsAtMostFourCards) {
  TableScene scene;
  Layout layout;
  for (int rank = 2; rank <= 7; ++rank) layout.waste.push_back(C_(C, rank));
  scene.Arrange(layout);
  std::vector<bool> shown;
  for (const UICard* card : scene.rule->drawSlot->cardList) shown.push_back(card->GetCardActive());
  // Of six cards the lowest two are hidden. The fan has three places, so the fourth card from the
  // top lies under the third at the same offset.
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, true}));
}

TEST(StockAndWaste, DrawThreeOffersAutoPlayWithAtMostOneCardLeft) {
  // Each count gets its own scene, and the trace names the count that failed. The stock is empty
  // both times, so the waste alone decides, and the rule, the game and the button must agree.
  for (int left : {1, 2}) {
    SCOPED_TRACE(left);
    TableScene scene(Draw3());
    Layout layout;
    layout.play[0] = {C_(S, 13), C_(H, 12)};
    for (int i = 0; i < left; ++i) layout.waste.push_back(C_(C, 2 + i));
    scene.Arrange(layout);
    EXPECT_EQ(scene.rule->CheckCanAutoPlay(), left == 1);
    EXPECT_EQ(scene.game->CanAutoPlay(), left == 1);
    EXPECT_EQ(scene.game->mBtnAutoPlay->activeSelf(), left == 1);
  }
}

TEST(StockAndWaste, SortDeckCardListPutsTheLowestRankOnTop) {
  TableScene scene;
  Layout layout;
  layout.stock = {C_(S, 2), C_(S, 9), C_(H, 9), C_(S, 5)};
  scene.Arrange(layout);
  scene.rule->SortDeckCardList();
  std::vector<int> ranks;
  for (const UICard* card : scene.rule->deckSlot->cardList) ranks.push_back(card->rank);
  // Ranks are compared instead of codes because the two nines tie, and their order is left open.
  // The 2 ends up last, so it is drawn first.
  EXPECT_EQ(ranks, (std::vector<int>{9, 9, 5, 2}));

  // The waste goes back first, face down, its top becoming the stock's top before sorting.
  Layout withWaste;
  withWaste.stock = {C_(S, 4)};
  withWaste.waste = {C_(S, 7), C_(S, 3)};
  // The same scene can be arranged again, since Arrange clears the table first. Stock 4 and waste
  // 7, 3 merge into 7, 4, 3.
  scene.Arrange(withWaste);
  scene.rule->SortDeckCardList();
  EXPECT_EQ(scene.Codes(scene.rule->deckSlot), (std::vector<int>{C_(S, 7), C_(S, 4), C_(S, 3)}));
  EXPECT_TRUE(scene.rule->drawSlot->cardList.empty());
  for (const UICard* card : scene.rule->deckSlot->cardList) EXPECT_FALSE(card->flip);
}

}  // namespace
