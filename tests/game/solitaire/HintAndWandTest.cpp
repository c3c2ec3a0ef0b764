/*
 * Checks the two helpers that look for a move on behalf of the player: the hint, which only shows
 * one, and the magic wand, which plays one. A hint slides copies of the cards over the table or
 * frames the stock, and blocks further hints through canHint until it is gone. The wand works in
 * two steps: GetMagicWandCard picks a hidden card and stores its foundation in magicWandToSlot,
 * then PlayMagicWandAni moves that card. The tests step the harness by seconds or frames to look
 * at the table during and after the animations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/UIHintBox.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::Vec3;
using table_test::Layout;
using table_test::TableScene;

constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// The hint's card copies on the table (cards that belong to no pile and are not the deck's).
std::vector<UICard*> Copies(const TableScene& scene) {
  // The copies come in the order of the table's children, and the run test relies on this being
  // the order of the run, lowest card first.
  std::vector<UICard*> copies;
  for (const auto& child : scene.rule->tableTrans->children()) {
    UICard* card = child->GetComponent<UICard>();
    // A node being destroyed may still be listed as a child; skipping it lets the result be empty
    // once the hint has ended.
    if (card && !child->destroying() &&
        std::find(scene.rule->allCards.begin(), scene.rule->allCards.end(), card) == scene.rule->allCards.end())
      copies.push_back(card);
  }
  return copies;
}

// Returns -1 for a copy without a frame, which no real height can be mistaken for.
float FrameHeight(const UICard* copy) {
  UIHintBox* box = copy->node()->GetComponentInChildren<UIHintBox>();
  return box ? engine::RectTransform::Of(box->mLight)->sizeDelta().y : -1;
}

// Two moves are possible here, the 9-8 run onto the red 10 and the ace onto a foundation. The hint
// must choose the ace although its pile comes later.
TEST(Hint, AFoundationMoveIsShownBeforeAnyRun) {
  Layout layout;
  layout.play[0] = {C_(S, 9), C_(H, 8)};
  layout.play[1] = {C_(D, 10)};  // the 9-8 run would fit here
  layout.play[4] = {C_(D, 1)};
  TableScene scene;
  scene.Arrange(layout);
  scene.game->BtnHint();
  EXPECT_FALSE(scene.game->canHint);
  std::vector<UICard*> copies = Copies(scene);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->uc, C_(D, 1));
  EXPECT_EQ(FrameHeight(copies[0]), 168);
  // The copy slides for 0.5 s and goes 0.3 s later; then hints are allowed again.
  scene.harness.RunSeconds(0.55f);
  // At 0.55 s the 0.5 s slide is over but the copy remains until about 0.8 s. The next 0.35 s lead
  // to 0.9 s, after which the pointers in copies must not be used.
  EXPECT_EQ(copies[0]->GetPosition(), scene.rule->winSlot[0]->GetPosition());
  EXPECT_FALSE(scene.game->canHint);
  scene.harness.RunSeconds(0.35f);
  EXPECT_TRUE(Copies(scene).empty());
  EXPECT_TRUE(scene.game->canHint);
  // The table itself never changed.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[4]), std::vector<int>{C_(D, 1)});
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
}

// The face-down 3 stays out of the run, so the 9, 8 and 7 give three copies.
TEST(Hint, RunsMoveWholeWithOneTallFrame) {
  Layout layout;
  layout.play[0] = {C_(D, 3), C_(S, 9), C_(H, 8), C_(C, 7)};
  layout.faceDown[0] = 1;
  layout.play[2] = {C_(H, 10)};
  TableScene scene;
  scene.Arrange(layout);
  scene.game->BtnHint();
  std::vector<UICard*> copies = Copies(scene);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(FrameHeight(copies[0]), -1);
  // The last copy carries one frame for the whole run: two steps of 48 between the cards plus 168
  // for a single card, 264 in all.
  EXPECT_EQ(FrameHeight(copies[2]), 48 * 2 + 168);
  scene.harness.RunSeconds(0.55f);
  // GetEmptyPosition(3) gives the places that the next three cards would take on the pile, in the
  // order of the run.
  const std::vector<Vec3> expected = scene.rule->playSlot[2]->GetEmptyPosition(3);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(copies[i]->GetPosition(), expected[i]);
}

// Both kings could go to an empty pile, and moving the red one would even uncover a hidden card.
// The hint still passes it over and sends the waste king to the first empty pile.
TEST(Hint, KingRunsAreNeverShownButAWasteKingIs) {
  Layout layout;
  layout.play[0] = {C_(S, 2), C_(H, 13)};
  layout.faceDown[0] = 1;
  layout.waste = {C_(C, 13)};
  TableScene scene;
  scene.Arrange(layout);
  scene.game->BtnHint();
  std::vector<UICard*> copies = Copies(scene);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->uc, C_(C, 13));
  scene.harness.RunSeconds(0.55f);
  EXPECT_EQ(copies[0]->GetPosition(), scene.rule->playSlot[1]->GetPosition());
}

// With no move to show, the hint frames the stock instead. At 60 frames a second the frame is
// still there after 59 frames and gone after 61.
TEST(Hint, NoMoveFramesTheStockForASecond) {
  Layout layout;
  layout.play[0] = {C_(S, 5)};
  TableScene scene;
  scene.Arrange(layout);
  scene.game->BtnHint();
  EXPECT_TRUE(Copies(scene).empty());
  UIHintBox* box = scene.rule->deckSlot->parentTrans->GetComponentInChildren<UIHintBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(engine::RectTransform::Of(box->node())->anchoredPosition(), (engine::Vec2{0, 130}));
  scene.game->BtnHint();  // refused while the frame shows
  scene.harness.RunFrames(59);
  EXPECT_FALSE(scene.game->canHint);
  scene.harness.RunFrames(2);
  EXPECT_TRUE(scene.game->canHint);
  EXPECT_EQ(scene.rule->deckSlot->parentTrans->GetComponentInChildren<UIHintBox>(), nullptr);
}

// In both cases two hidden cards fit a foundation, so the choice between them is what is tested.
// The face-up kings just cover the hidden cards.
TEST(MagicWand, TakesTheLowestFaceDownCardThatFitsAFoundation) {
  struct Case {
    const char* name;
    // These are indices into playSlot and count from 0, so 5 is the sixth pile.
    int pileA, cardA, pileB, cardB;
    int expected;
  };
  const Case cases[] = {
      {"two of hearts beats three of clubs", 5, C_(C, 3), 6, C_(H, 2), C_(H, 2)},
      {"equal ranks: the lower pile wins", 3, C_(C, 2), 6, C_(H, 2), C_(C, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout;
    layout.win[0] = {C_(H, 1)};
    layout.win[1] = {C_(C, 1), C_(C, 2)};
    // The 2 of clubs is the candidate in this case, so its foundation must stop at the ace for the
    // card to fit.
    if (c.cardA == C_(C, 2)) layout.win[1] = {C_(C, 1)};
    layout.play[c.pileA] = {c.cardA, C_(D, 13)};
    layout.faceDown[c.pileA] = 1;
    layout.play[c.pileB] = {c.cardB, C_(S, 13)};
    layout.faceDown[c.pileB] = 1;
    TableScene scene;
    scene.Arrange(layout);
    UICard* card = scene.rule->GetMagicWandCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->uc, c.expected);
    // The search also stores the target foundation, which PlayMagicWandAni is not given as an
    // argument.
    EXPECT_EQ(scene.rule->magicWandToSlot, card->suit == H ? scene.rule->winSlot[0] : scene.rule->winSlot[1]);
  }
}

TEST(MagicWand, MoveScoresButCannotBeUndone) {
  Layout layout;
  layout.play[2] = {C_(S, 1), C_(D, 5), C_(C, 6)};
  layout.faceDown[2] = 2;
  layout.play[3] = {C_(H, 7)};
  TableScene scene;
  scene.Arrange(layout);
  UICard* ace = scene.rule->GetMagicWandCard();
  ASSERT_EQ(ace, scene.Card(C_(S, 1)));
  scene.rule->PlayMagicWandAni(ace);
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  EXPECT_TRUE(scene.game->isCounting);
  // The ace leaves the pile's list as soon as the animation starts, before anything has settled.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[2]), (std::vector<int>{C_(D, 5), C_(C, 6)}));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[0]), std::vector<int>{C_(S, 1)});
  EXPECT_TRUE(ace->flip);
  // Going up is worth 10 points, and the game score is 20 times that.
  EXPECT_EQ(scene.game->scoreNum, 200);
  EXPECT_EQ(scene.game->moveNum, 1);
  // The wand's card went home: par counts it like any card the player moves.
  EXPECT_EQ(DataMoveHistory::Instance()->CardMoves(), 1);
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_placewincard"});
  // The card below stays face down where the ace left; the pile closes up.
  EXPECT_FALSE(scene.Card(C_(D, 5))->flip);
  EXPECT_EQ(scene.Card(C_(D, 5))->GetPosition(), scene.rule->playSlot[2]->GetPosition());
  // A later move can be undone, but not the wand's.
  scene.TapCard(C_(C, 6));
  ASSERT_TRUE(scene.Settle());
  EXPECT_TRUE(scene.game->UndoBtnCanClick());
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  // With nothing left to undo this call must change nothing: the ace stays up and its 200 stays in
  // the score.
  scene.game->BtnUndo();
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[0]), std::vector<int>{C_(S, 1)});
  EXPECT_EQ(scene.game->scoreNum, 200);
  // Nothing for the wand: null and no change.
  EXPECT_EQ(scene.rule->GetMagicWandCard(), nullptr);
  // A search that finds nothing also clears the stored target, so the foundation of the earlier
  // wand move does not linger.
  EXPECT_EQ(scene.rule->magicWandToSlot, nullptr);
}

}  // namespace
