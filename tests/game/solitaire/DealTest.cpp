#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using engine::Vec3;
using table_test::TableScene;

std::vector<int> Range(int from, int to) {
  std::vector<int> codes;
  for (int i = from; i <= to; ++i) codes.push_back(i);
  return codes;
}

TEST(Deal, IdentityLineLayout) {
  TableScene scene;
  ASSERT_TRUE(scene.Deal(1, 1));
  DataSolitaireRule& rule = *scene.rule;
  EXPECT_EQ(scene.harness.log().Count(LogChannel::Error), 0u);
  // Pile k holds the next k codes; only its top card is face up.
  int next = 0;
  for (int k = 1; k <= 7; ++k) {
    UIPlaySlot* pile = rule.playSlot[k - 1];
    EXPECT_EQ(scene.Codes(pile), Range(next, next + k - 1)) << k;
    for (int i = 0; i < k; ++i) {
      EXPECT_EQ(pile->cardList[i]->flip, i == k - 1) << k << " " << i;
      const Vec3 anchor = pile->GetPosition();
      EXPECT_EQ(pile->cardList[i]->GetPosition(), (Vec3{anchor.x, anchor.y - 18.0f * static_cast<float>(i), 0}));
    }
    ASSERT_EQ(pile->OpenCardList.size(), 1u);
    EXPECT_EQ(pile->GetTopOpenCard(), pile->Peek());
    next += k;
  }
  EXPECT_EQ(scene.Codes(rule.playSlot[0]), std::vector<int>{0});  // the ace of spades
  EXPECT_EQ(rule.playSlot[6]->Peek()->uc, 27);                    // the 2 of clubs on top of pile 7
  EXPECT_EQ(scene.Codes(rule.deckSlot), Range(28, 51));
  EXPECT_EQ(rule.deckSlot->Peek()->uc, 51);  // the king of diamonds is drawn first
  for (int i = 0; i < 24; ++i) {
    UICard* card = rule.deckSlot->cardList[i];
    EXPECT_FALSE(card->flip);
    EXPECT_EQ(card->GetPosition(), rule.deckSlot->GetPosition());
    EXPECT_EQ(card->GetCardActive(), i >= 22) << i;  // only the top two show
  }
  EXPECT_TRUE(rule.drawSlot->cardList.empty());
  for (UIWinSlot* slot : rule.winSlot) EXPECT_TRUE(slot->cardList.empty());
  EXPECT_EQ(scene.Played(), std::vector<std::string>{"se_newdeal"});
  EXPECT_TRUE(scene.CheckInvariants(true).empty());
  // The deal remembers where its line came from.
  const DataGamePlayingSave& save = DataGamePlaying::Instance()->GetDataGamePlayingSave();
  EXPECT_EQ(save.LastChapter, 1);
  EXPECT_EQ(save.LastLevel, 1);
  EXPECT_EQ(save.LastBeginLine, 0);
}

TEST(Deal, AnimationTiming) {
  TableScene scene;
  ASSERT_TRUE(scene.Deal(1, 1, false));
  UICard* last = scene.Card(27);  // pile 7, row 6: the last card to start
  UICard* first = scene.Card(0);  // pile 1, row 0
  const Vec3 stock = scene.rule->deckSlot->GetPosition();
  const Vec3 lastTarget{scene.rule->playSlot[6]->GetPosition().x, scene.rule->playSlot[6]->GetPosition().y - 18 * 6, 0};
  EXPECT_EQ(last->GetPosition(), stock);
  // Turning up waits with the front half folded flat.
  EXPECT_EQ(last->mCardFrontScale->localScale().x, 0.0f);
  // 1.05 s is 63 frames: at frame 63 it has not left; one frame later it has.
  scene.harness.RunFrames(63);
  EXPECT_EQ(last->GetPosition(), stock);
  EXPECT_EQ(first->GetPosition(), scene.rule->playSlot[0]->GetPosition());
  scene.harness.RunFrames(2);
  EXPECT_NE(last->GetPosition(), stock);
  // The tops turn after 1.25 s (75 frames): not yet at frame 75.
  scene.harness.RunFrames(10);
  EXPECT_EQ(last->mCardBackScale->localScale().x, 1.0f);
  scene.harness.RunFrames(2);
  EXPECT_LT(last->mCardBackScale->localScale().x, 1.0f);
  EXPECT_TRUE(last->frontParent->activeSelf());
  // The turn takes 2 x 0.1 s; then only the front shows.
  scene.harness.RunFrames(14);
  EXPECT_EQ(last->GetPosition(), lastTarget);
  EXPECT_TRUE(last->frontParent->activeSelf());
  EXPECT_FALSE(last->backParent->activeSelf());
  EXPECT_EQ(last->mCardFrontScale->localScale().x, 1.0f);
}

TEST(Deal, ClearAndDisappear) {
  TableScene scene;
  ASSERT_TRUE(scene.Deal(1, 1, false));
  scene.harness.RunFrames(20);  // mid-animation
  scene.rule->DisappearCard();
  for (UICard* card : scene.rule->allCards) EXPECT_EQ(card->GetPosition(), UICard::OffTable);
  EXPECT_EQ(scene.rule->deckSlot->Count(), 24);  // nothing else changed
  scene.rule->Clear();
  scene.harness.RunFrames(120);  // nothing still in flight comes back
  for (UICard* card : scene.rule->allCards) {
    EXPECT_EQ(card->GetPosition(), UICard::OffTable);
    EXPECT_FALSE(card->flip);
  }
  for (UISlot* slot : scene.rule->AllSlots()) {
    EXPECT_TRUE(slot->cardList.empty());
    EXPECT_EQ(slot->slotState, UISlot::SlotState::none);
  }
}

}  // namespace
