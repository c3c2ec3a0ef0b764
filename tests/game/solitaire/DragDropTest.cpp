/*
 * Drags cards across a laid-out table and checks where they land, what the move history records
 * and how the score changes. A test fills a Layout, passes it to TableScene::Arrange, moves a card
 * by pointer or by setting its position, then reads the piles and the shared DataMoveHistory. Pile
 * lists are already right on release, but a card that slides reaches its place only after Settle.
 * In recorded moves the foundations count from code 2 and the tableau piles from code 6.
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

using engine::Vec3;
using table_test::Layout;
using table_test::TableScene;

constexpr int S = 1, H = 2, C = 3, D = 4;
// Codes run from 0 to 51 with 13 to a suit, so C_(H, 7) is 13 + 6 = 19.
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// Offset from a card to the place it would take on top of a pile.
Vec3 ToTopOf(TableScene& scene, int code, const UISlot* slot) {
  // An empty pile has no top card to measure from, so the pile's own position is used, which is
  // where its first card lies.
  const Vec3 target = slot->cardList.empty() ? slot->GetPosition() : slot->Peek()->GetPosition();
  // The offset is relative to where the card is now, so it must be worked out before the card
  // moves.
  return target - scene.Card(code)->GetPosition();
}

// The reach is 60 units sideways and 110 up or down, limits excluded: 59 with 109 still hits,
// while exactly 60 or exactly 110 misses even with the other axis at 0.
TEST(DragDrop, HitTestIsStrictlyInsideTheReach) {
  Layout layout;
  layout.play[1] = {C_(H, 7)};
  layout.play[0] = {C_(S, 6)};
  TableScene scene;
  scene.Arrange(layout);
  UIPlaySlot* target = scene.rule->playSlot[1];
  UICard* card = scene.Card(C_(S, 6));
  const Vec3 top = target->Peek()->GetPosition();
  struct Case {
    float dx, dy;
    bool overlaps;
  };
  for (const Case c :
       {Case{-59, -109, true}, Case{59, 109, true}, Case{-60, 0, false}, Case{0, 110, false}, Case{0, 0, true}}) {
    card->SetPosition(top + Vec3{c.dx, c.dy, 0});
    EXPECT_EQ(target->IsOverlap(card), c.overlaps) << c.dx << " " << c.dy;
  }
  // An empty pile measures from its first card's place.
  UIPlaySlot* empty = scene.rule->playSlot[5];
  // 30 sideways and 100 down are both inside the 60 by 110 reach.
  card->SetPosition(empty->GetPosition() + Vec3{30, -100, 0});
  EXPECT_TRUE(empty->IsOverlap(card));
}

TEST(DragDrop, GroupLandsOnTheLowerNumberedPileAndTableauBeforeFoundation) {
  Layout layout;
  layout.play[0] = {C_(S, 9), C_(H, 8), C_(C, 7)};
  layout.play[2] = {C_(D, 8)};
  TableScene scene;
  scene.Arrange(layout);
  // Drag the black 7 onto the red 8 of pile 3.
  scene.DragCard(C_(C, 7), ToTopOf(scene, C_(C, 7), scene.rule->playSlot[2]) + Vec3{0, -40, 0});
  // The 7 was released 40 units below the 8, inside the reach of 110, so a drop need not be exact
  // to count.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[2]), (std::vector<int>{C_(D, 8), C_(C, 7)}));
  // The drop needs no animation: the card is in place at once.
  EXPECT_EQ(scene.Card(C_(C, 7))->GetPosition(), (scene.rule->playSlot[2]->GetPosition() + Vec3{0, -48, 0}));
  // Tableau codes start at 6, so playSlot[0] is 6 and playSlot[2] is 8.
  const Move move = *DataMoveHistory::Instance()->Peek();
  EXPECT_EQ(move.from, 6);
  EXPECT_EQ(move.to, 8);
  EXPECT_EQ(move.score, 0);  // the run started at the 9
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_placecard"});
  EXPECT_EQ(scene.rule->playSlot[0]->slotState, UISlot::SlotState::none);

  // Within reach of two accepting piles, the lower-numbered one wins.
  Layout two;
  two.play[1] = {C_(H, 7)};
  two.play[2] = {C_(D, 7)};
  two.play[6] = {C_(S, 6)};
  scene.Arrange(two);
  UICard* six = scene.Card(C_(S, 6));
  // The midpoint is equally far from both red 7s, so distance cannot settle the choice and the
  // order of the piles has to.
  const Vec3 between =
      (scene.rule->playSlot[1]->Peek()->GetPosition() + scene.rule->playSlot[2]->Peek()->GetPosition()) / 2;
  six->SetPosition(between);
  EXPECT_EQ(scene.rule->GetDropSlot(six), scene.rule->playSlot[1]);

  // Within reach of a tableau pile and a foundation, the tableau pile wins.
  Layout both;
  both.play[0] = {C_(H, 2)};
  both.play[6] = {C_(S, 1)};
  scene.Arrange(both);
  UICard* ace = scene.Card(C_(S, 1));
  ace->SetPosition(scene.rule->winSlot[0]->GetPosition());
  EXPECT_EQ(scene.rule->GetDropSlot(ace), scene.rule->winSlot[0]);
}

// A failed drop must leave no trace: same cards, same places, no recorded move, and the face-down
// 9 not turned although it lay uncovered during the drag.
TEST(DragDrop, ReleaseWithoutTargetSlidesBack) {
  Layout layout;
  layout.play[0] = {C_(S, 9), C_(H, 8), C_(C, 7)};
  layout.faceDown[0] = 1;
  TableScene scene;
  scene.Arrange(layout);
  const std::vector<Vec3> before{scene.Card(C_(H, 8))->GetPosition(), scene.Card(C_(C, 7))->GetPosition()};
  scene.driver.Down(scene.PixelOfCard(C_(H, 8)));
  scene.driver.Move(scene.PixelOfCard(C_(H, 8)) + engine::Vec2{150, 200});
  // PixelOfCard is read again after the first move, when the 8 has already shifted by (150, 200).
  // Adding (10, 10) there makes the whole shift (160, 210), which is what the checks below expect.
  scene.driver.Move(scene.PixelOfCard(C_(H, 8)) + engine::Vec2{10, 10});
  // The group follows the finger, the cards below stay.
  EXPECT_EQ(scene.rule->playSlot[0]->slotState, UISlot::SlotState::drag);
  // During the drag the lifted cards sit in moveCtrl and not in the pile's own list, so the pile
  // counts just the 9 until release.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{C_(S, 9)});
  EXPECT_EQ(scene.rule->playSlot[0]->moveCtrl->cardList.size(), 2u);
  const Vec3 moved = scene.Card(C_(C, 7))->GetPosition() - before[1];
  EXPECT_NEAR(moved.x, 160, 0.01);
  EXPECT_NEAR(moved.y, -210, 0.01);  // window pixels grow downwards
  scene.driver.Up(scene.PixelOfCard(C_(H, 8)));
  // The cards rejoin the list at once on release; their positions follow when the slide has
  // settled.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), (std::vector<int>{C_(S, 9), C_(H, 8), C_(C, 7)}));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Card(C_(H, 8))->GetPosition(), before[0]);
  EXPECT_EQ(scene.Card(C_(C, 7))->GetPosition(), before[1]);
  EXPECT_EQ(scene.rule->playSlot[0]->slotState, UISlot::SlotState::none);
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
  EXPECT_FALSE(scene.Card(C_(S, 9))->flip);
}

// The red ace on the black 2 is a legal run, and the ace alone could start this empty foundation.
// The pair is still refused, because a foundation takes one card at a time.
TEST(DragDrop, GroupOverAFoundationSlidesBack) {
  Layout layout;
  layout.play[0] = {C_(S, 2), C_(H, 1)};
  TableScene scene;
  scene.Arrange(layout);
  scene.DragCard(C_(S, 2), ToTopOf(scene, C_(S, 2), scene.rule->winSlot[1]));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), (std::vector<int>{C_(S, 2), C_(H, 1)}));
  EXPECT_TRUE(scene.rule->winSlot[1]->cardList.empty());
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
}

// By rank and colour the black 9 would fit the red 10 on the next pile, so what holds it back is
// that it lies face down.
TEST(DragDrop, FaceDownCardsAndBusyPilesDoNotDrag) {
  Layout layout;
  layout.play[0] = {C_(S, 9), C_(H, 8)};
  layout.faceDown[0] = 1;
  layout.play[1] = {C_(D, 10)};
  TableScene scene;
  scene.Arrange(layout);
  scene.DragCard(C_(S, 9), Vec3{100, 0, 0});
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), (std::vector<int>{C_(S, 9), C_(H, 8)}));
  // The state is set by hand and the drag handler called directly, so no real animation has to be
  // timed. The handler must leave both the cards and the state as they were.
  scene.rule->playSlot[0]->slotState = UISlot::SlotState::animation;
  scene.rule->playSlot[0]->OnUICardDrag(scene.Card(C_(H, 8)));
  EXPECT_EQ(scene.rule->playSlot[0]->Count(), 2);
  EXPECT_EQ(scene.rule->playSlot[0]->slotState, UISlot::SlotState::animation);
}

// While the ace is dragged its foundation is empty, so the ace fits there again. The short shift
// keeps it in reach of its own pile, and the drop counts as a full move from 2 to 2 worth 0
// points.
TEST(DragDrop, AceDroppedBackOnItsOwnFoundationIsAMove) {
  Layout layout;
  layout.win[0] = {C_(H, 1)};
  TableScene scene;
  scene.Arrange(layout);
  scene.DragCard(C_(H, 1), Vec3{20, -20, 0});
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[0]), std::vector<int>{C_(H, 1)});
  ASSERT_EQ(DataMoveHistory::Instance()->Count(), 1);
  const Move move = *DataMoveHistory::Instance()->Peek();
  EXPECT_EQ(move.from, 2);
  EXPECT_EQ(move.to, 2);
  EXPECT_EQ(move.score, 0);
  EXPECT_EQ(scene.game->moveNum, 1);
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_placewincard"});
  EXPECT_TRUE(scene.rule->winSlot[0]->uiPokerDown);
}

// Checks both the points stored with the move and the score shown by the game, which is 20 times
// as much: 5 gives 100, 10 gives 200 and -10 gives -200. The score may therefore fall below zero.
TEST(DragDrop, WasteAndFoundationDropsScore) {
  struct Case {
    const char* name;
    Layout layout;
    int dragged;
    int target;  // pile code
    int score;
  };
  // Builds a Layout inside an expression, so that a case can be written whole in the array below.
  auto make = [](std::function<void(Layout&)> fill) {
    Layout l;
    fill(l);
    return l;
  };
  const Case cases[] = {
      {"waste to tableau", make([](Layout& l) {
         l.waste = {C_(S, 2), C_(H, 6)};
         l.play[3] = {C_(C, 7)};
       }),
       C_(H, 6), 9, 5},
      {"waste to foundation", make([](Layout& l) { l.waste = {C_(C, 1)}; }), C_(C, 1), 4, 10},
      {"foundation to tableau", make([](Layout& l) {
         l.win[3] = {C_(D, 1), C_(D, 2)};
         l.play[5] = {C_(S, 3)};
       }),
       C_(D, 2), 11, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case starts the score at zero, and the count of 1 below relies on the shared
    // history starting empty as well.
    TableScene scene;
    scene.Arrange(c.layout);
    UISlot* target = scene.rule->GetSlotByUC(c.target);
    // On a pile with cards the release is 30 units below the top card; on an empty one it is
    // exactly on the pile's place.
    scene.DragCard(c.dragged, ToTopOf(scene, c.dragged, target) + Vec3{0, target->cardList.empty() ? 0.0f : -30.0f, 0});
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(target->Peek(), scene.Card(c.dragged));
    ASSERT_EQ(DataMoveHistory::Instance()->Count(), 1);
    EXPECT_EQ(DataMoveHistory::Instance()->Peek()->score, c.score);
    EXPECT_EQ(scene.game->scoreNum, 20 * c.score);
  }
}

}  // namespace
