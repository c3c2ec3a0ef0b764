/*
 * Checks what a card shows and how it moves, on a full solitaire table built by TableScene: skins,
 * flips, shakes, throw-away copies, multi-card moves, foundation effects and the record of open
 * cards. Tests set the settings or lay out piles first, then act on a card or slot, then step
 * frames, since tweens and object destruction need frames to finish. The logical state, such as
 * the flip flag, changes at once and is checked apart from the picture that follows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/player/DataSetting.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIPokerDown.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using engine::Vec3;
using table_test::Layout;
using table_test::TableScene;

// Suit numbers as the card codes use them; 1 to 4 are the valid ones, and the tests pass 5 to
// provoke the unknown-suit errors.
constexpr int S = 1, H = 2, C = 3, D = 4;
// Suit first, then rank: C_(H, 12) is the queen of hearts.
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// The shown child of a card's front skin.
std::string ShownFace(const UICard* card) {
  // A front skin holds one child per kind of face and shows one by activating it, so the first
  // active child is the answer. An empty string means that no face is shown.
  for (const auto& child : card->cardFront->children())
    if (child->activeSelf()) return child->name();
  return "";
}

TEST(CardView, FrontSkinShowsTheFaceOfItsSuitAndRank) {
  TableScene scene;
  struct Case {
    int frontIndex;  // settings index; the skin number is one more
    int code;
    const char* face;
    const char* rankSprite;
  };
  // Skins with picture courts have a face of their own for ranks above 10, such as Heart_12, and
  // use the shared Heart_N for the ten. Skins without them use the N face even for the queen. The
  // letter style of the rank sprite changes along with the skin.
  const Case cases[] = {
      {0, C_(H, 12), "Heart_12", "g_card_letter_b_small_12"},  // picture courts, style 2
      {0, C_(H, 10), "Heart_N", "g_card_letter_b_small_10"},
      {3, C_(H, 12), "Heart_N", "g_card_letter_a_small_12"},  // skin 4: no courts, style 1
      {3, C_(D, 1), "Diamonds_N", "g_card_letter_a_small_1"},
      {2, C_(S, 13), "Spades_13", "g_card_letter_b_small_13"},
      {5, C_(C, 11), "Clubs_N", "g_card_letter_a_small_11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    DataSetting::Instance()->SetCardFrontUseIndex(c.frontIndex);
    // The setting alone changes no card; this call applies it to the cards on the table. Index 3
    // then gives the object CardFront_04.
    scene.rule->SetCardFrontSkin();
    UICard* card = scene.Card(c.code);
    ASSERT_TRUE(card->cardFront);
    EXPECT_EQ(card->cardFront->name(), "CardFront_0" + std::to_string(c.frontIndex + 1));
    EXPECT_EQ(ShownFace(card), c.face);
    auto* number = card->cardFront->Find(c.face)->Find("Suit_Number")->GetComponent<engine::Image>();
    EXPECT_EQ(number->sprite(), std::string("poker/") + c.rankSprite);
  }
  // The old skin object is replaced, not kept beside the new one.
  scene.harness.RunFrame();
  // The replaced skin is destroyed in a deferred way, hence the frame before counting the
  // children.
  EXPECT_EQ(scene.Card(0)->frontParent->ChildCount(), 1u);
}

TEST(CardView, ObjectNamesAndUnknownSuits) {
  TableScene scene;
  UICard* card = scene.Card(0);
  DataSetting::Instance()->SetCardFrontUseIndex(0);  // picture courts
  // The name depends on the skin in use, so the skin is set again after each change of the
  // setting, before a name is asked for.
  card->SetSkinFront();
  EXPECT_EQ(card->Suit2ObjectName(2, 12), "Heart_12");
  EXPECT_EQ(card->Suit2ObjectName(2, 10), "Heart_N");
  DataSetting::Instance()->SetCardFrontUseIndex(4);
  card->SetSkinFront();
  EXPECT_EQ(card->Suit2ObjectName(2, 12), "Heart_N");
  EXPECT_EQ(card->Suit2ObjectName(4, 13), "Diamonds_N");
  scene.harness.log().Clear();
  // An unknown suit does not stop the call: the suit part stays empty, the rank part is still
  // added, and an error is logged.
  EXPECT_EQ(card->Suit2ObjectName(5, 3), "_N");
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "SetSuitObject unknown suit: 5"));
}

TEST(CardView, BackSkinFollowsTheSettings) {
  TableScene scene;
  // Back skins are numbered one above the index too, so 6 selects CardBack07.
  DataSetting::Instance()->SetCardBackUseIndex(6);
  scene.rule->SetCardBackSkin();
  EXPECT_EQ(scene.Card(5)->cardBack->name(), "CardBack07");
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Card(5)->backParent->ChildCount(), 1u);
}

TEST(CardView, FlipToTheSameStateStartsNothing) {
  TableScene scene;
  UICard* card = scene.Card(3);
  ASSERT_FALSE(card->flip);
  // The card already shows its back, so asking for that side again must not start a tween, even
  // with animation on.
  card->Flip(false, true, 0.1f);
  EXPECT_EQ(engine::Tween::CountTarget(card->mCardBackScale), 0);
  EXPECT_TRUE(card->backParent->activeSelf());
  // The 0.1 s is the time of one half. Seven frames at 60 a second are about 0.117 s, enough to
  // fold the back to zero width; seven more finish opening the front.
  card->Flip(true, true, 0.1f);
  EXPECT_TRUE(card->flip);  // the rules see the new side at once
  EXPECT_EQ(engine::Tween::CountTarget(card->mCardBackScale), 1);
  // Halfway the back is folded away and the front starts to open.
  scene.harness.RunFrames(7);
  EXPECT_EQ(card->mCardBackScale->localScale().x, 0.0f);
  scene.harness.RunFrames(7);
  EXPECT_FALSE(card->backParent->activeSelf());
  EXPECT_TRUE(card->frontParent->activeSelf());
  // The back gets its full width again once it is hidden, so a later switch without animation
  // shows it unfolded.
  EXPECT_EQ(card->mCardBackScale->localScale().x, 1.0f);
  // Without animation the containers switch at once.
  card->Flip(false, false);
  EXPECT_TRUE(card->backParent->activeSelf());
  EXPECT_FALSE(card->frontParent->activeSelf());
}

TEST(CardView, HidingAShakingCardResetsTheShake) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 5)};
  scene.Arrange(layout);
  UICard* card = scene.Card(C_(S, 5));
  card->PlayShake();
  scene.harness.RunFrames(2);
  // Makes sure the card is really off its place, or the reset checked next would prove nothing.
  EXPECT_NE(card->mAniShake->node()->localPosition().x, 0.0f);
  // Hiding in the middle of a shake must put the offset back to zero; otherwise the card would
  // come back displaced.
  card->SetCardActive(false);
  EXPECT_EQ(card->mAniShake->node()->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(card->GetCardActive());
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_errowcard"});
  // A finished shake ends where it started.
  card->SetCardActive(true);
  card->PlayShake();
  scene.harness.RunFrames(30);
  EXPECT_EQ(card->mAniShake->node()->localPosition(), (Vec3{0, 0, 0}));
}

TEST(CardView, ThrowAwayCopiesGoAfterTheirDelay) {
  TableScene scene;
  UICard* copy = UICard::Create(scene.rule->tableTrans);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPosition(), UICard::OffTable);
  // The Ref follows the node past its destruction, when the copy pointer can no longer be used.
  engine::Ref<engine::Node> node = copy->node();
  int called = 0;
  copy->Delete(0.5f, [&] { ++called; });
  // 29 frames at 60 a second are about 0.483 s, just short of the 0.5 s delay. Two more make about
  // 0.517 s, so the callback has run once and the node is gone.
  scene.harness.RunFrames(29);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(node);
  scene.harness.RunFrames(2);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(node);
}

TEST(CardView, TapOnACardThatLeftItsPileDoesNothing) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  scene.Arrange(layout);
  // An ace would normally go to an empty foundation on a tap, so an empty history and foundation
  // show that the tap was refused because of the pile, not for lack of a target.
  UICard* ace = scene.Card(C_(S, 1));
  scene.rule->playSlot[0]->Pop();  // still names pile 1, but pile 1 no longer holds it
  ASSERT_EQ(ace->parentSlot, scene.rule->playSlot[0]);
  scene.TapCard(C_(S, 1));
  scene.harness.RunFrames(20);
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
  EXPECT_TRUE(scene.rule->winSlot[0]->cardList.empty());
}

TEST(CardView, SmartMoveNeedsAPositionPerCard) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 9), C_(H, 8)};
  scene.Arrange(layout);
  MoveControl& mover = *scene.rule->playSlot[0]->moveCtrl;
  mover.SetCardList(scene.rule->playSlot[0]->cardList);
  bool finished = false;
  // One position for two cards: the whole move is refused, so no card moves and the finish
  // callback does not run. The call with two positions below works on the same card list.
  mover.SmartMove({Vec3{0, 0, 0}}, 0.1f, [&] { finished = true; });
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "Smart Move : cardList.Count != positions.Count"));
  scene.harness.RunFrames(20);
  EXPECT_FALSE(finished);
  EXPECT_NE(scene.Card(C_(S, 9))->GetPosition(), (Vec3{0, 0, 0}));
  mover.SmartMove({Vec3{0, 0, 0}, Vec3{10, 0, 0}}, 0.1f, [&] { finished = true; });
  scene.harness.RunFrames(20);
  EXPECT_TRUE(finished);
  EXPECT_EQ(scene.Card(C_(H, 8))->GetPosition(), (Vec3{10, 0, 0}));
}

TEST(CardView, FoundationEffectsReplayOrChangeSuit) {
  TableScene scene;
  UIWinSlot* slot = scene.rule->winSlot[1];
  // Clearing the table removes the effects; placing the piles makes the unplayed effect of
  // suit 2 for foundation 2.
  EXPECT_FALSE(slot->uiPokerDown);
  // Puts the piles in place, which also creates each foundation's effect without playing it.
  scene.game->RefreshHandType();
  ASSERT_TRUE(slot->uiPokerDown);
  EXPECT_EQ(slot->uiPokerDown->node()->name(), "EF_PokerDown_Hearts");
  EXPECT_EQ(slot->uiPokerDown->node()->localPosition(), (Vec3{0, -65, 0}));
  // The slot held the effect of suit 2, so asking for suit 3 replaces the object and updates
  // suitInSlot. Asking for 3 again further down keeps the object and only restarts it.
  slot->PlayParticle(3);
  UIPokerDown* clubs = slot->uiPokerDown.Get();
  ASSERT_NE(clubs, nullptr);
  EXPECT_EQ(clubs->node()->name(), "EF_PokerDown_Clubs");
  EXPECT_EQ(slot->suitInSlot, 3);
  EXPECT_TRUE(clubs->IsPlaying());
  // The generated art of the suit, with sparks around it, and nothing once it is over.
  auto effectSprites = [&] {
    std::vector<std::string> sprites;
    for (const std::string& sprite : scene.driver.DrawnSprites())
      if (sprite.starts_with("Effects/")) sprites.push_back(sprite);
    return sprites;
  };
  scene.harness.RunFrames(6);
  const std::vector<std::string> drawn = effectSprites();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Effects/EF_PokerDown_Clubs/Suit"), 1);
  EXPECT_GT(std::count(drawn.begin(), drawn.end(), "Effects/Particles/Sparkle") +
                std::count(drawn.begin(), drawn.end(), "Effects/Particles/Star"),
            10);
  // With the 6 frames above this makes 60, about one second, after which the effect must have
  // stopped drawing.
  scene.harness.RunFrames(54);
  EXPECT_FALSE(clubs->IsPlaying());
  EXPECT_TRUE(effectSprites().empty());
  slot->PlayParticle(3);
  EXPECT_EQ(slot->uiPokerDown.Get(), clubs);  // the same effect again
  EXPECT_TRUE(clubs->IsPlaying());
  slot->DeleteParticle();
  scene.harness.RunFrame();
  EXPECT_FALSE(slot->uiPokerDown);
  scene.harness.log().Clear();
  EXPECT_EQ(UIPokerDown::Create(slot->parentTrans, 5, true), nullptr);
  EXPECT_TRUE(scene.harness.log().Contains("UIPokerDown Create Fail"));
}

TEST(CardView, OpenCardsAreRecordedNotComputed) {
  TableScene scene;
  Layout layout;
  // Cards are listed from the bottom of the pile up, so the one face-down card is the five of
  // diamonds.
  layout.play[0] = {C_(D, 5), C_(S, 9), C_(H, 8)};
  layout.faceDown[0] = 1;
  layout.play[1] = {C_(D, 10)};
  scene.Arrange(layout);
  UIPlaySlot* pile = scene.rule->playSlot[0];
  EXPECT_EQ(pile->OpenCardList, (std::vector<UICard*>{scene.Card(C_(S, 9)), scene.Card(C_(H, 8))}));
  EXPECT_EQ(pile->GetTopOpenCard(), scene.Card(C_(S, 9)));
  EXPECT_FALSE(scene.rule->CheckCanAutoPlay());  // a face-down card remains
  // While auto-complete runs, nothing is recorded: the list keeps describing the old pile.
  scene.game->isAutoPlay = true;
  // The nine of spades takes the eight of hearts along onto the ten of diamonds in pile 2, leaving
  // the five alone in pile 1.
  scene.TapCard(C_(S, 9));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(pile), std::vector<int>{C_(D, 5)});
  EXPECT_EQ(pile->OpenCardList.size(), 2u);
  scene.game->isAutoPlay = false;
  pile->RecordOpenCard();
  EXPECT_EQ(pile->OpenCardList, std::vector<UICard*>{scene.Card(C_(D, 5))});
  // Pile 2 took the run unrecorded, so it still looks as if it hid cards.
  EXPECT_FALSE(scene.rule->CheckCanAutoPlay());
  // Pile 2 now holds three cards but had only the ten recorded. Recording it again brings the list
  // up to date, and with no card hidden any more auto-complete is allowed.
  scene.rule->playSlot[1]->RecordOpenCard();
  EXPECT_TRUE(scene.rule->CheckCanAutoPlay());
  EXPECT_TRUE(scene.game->CanAutoPlay());
}

}  // namespace
