// A fish's production clock, its bubble, collecting and selling, through a tank that keeps
// the coins and the record.
#include "game/aquarium/FishBase.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/FishMove.h"
#include "game/aquarium/UIBubbleRewardItem.h"
#include "game/aquarium/UIGetFishRewardItem.h"
#include "tests/game/aquarium/FishTankScene.h"

namespace {

using fish_test::FishTankScene;

// One hour in seconds, the period of a level 1 fish with no time upgrades.
constexpr int kHour = 3600;

// Counts the reward labels still under the tank's rewards node, so a label drops out once it has
// gone. The cast to int lets the tests compare the count with plain integer literals.
int Labels(FishTankScene& scene) {
  return static_cast<int>(scene.tank->rewards->GetComponentsInChildren<UIGetFishRewardItem>().size());
}

TEST(FishBase, TheRewardIsReadyWhenThePeriodHasRunOrMidnightHasPassed) {
  struct Case {
    const char* what;
    engine::DateTime bought;
    int timeUpgrades;  // each takes 5 % off the period
    int advance;       // seconds the clock moves on after the purchase
    bool newDay;       // the new-day reset runs
    bool ready;
  };
  const engine::DateTime morning{2024, 6, 15, 10, 0, 0, 0}, lateEvening{2024, 6, 15, 23, 30, 0, 0};
  // The rows work in pairs around a threshold. Ten upgrades take 50 % off 3600 s, and the expected
  // threshold is 1799 s: ready there, not at 1798. A purchase at 23:30 plus 1800 s lands on 00:00,
  // so the reward is due after half a period. The last row reaches 09:59 the next day and checks
  // that the reset leaves the reward due.
  const Case cases[] = {
      {"a second short of the hour", morning, 0, kHour - 1, false, false},
      {"the full hour", morning, 0, kHour, false, true},
      {"ten time upgrades: 1799 s", morning, 10, 1799, false, true},
      {"ten time upgrades, a second short", morning, 10, 1798, false, false},
      {"bought at 23:30, midnight passes", lateEvening, 0, 1800, false, true},
      {"the next morning's new-day reset", morning, 0, 24 * kHour - 60, true, true},
  };
  for (const Case& c : cases) {
    FishTankScene scene;
    // The clock is set before the fish is added, so its period starts at the row's purchase time.
    scene.harness.SetNow(c.bought);
    for (int i = 0; i < c.timeUpgrades; ++i) DataGameFish::Instance()->UpgradeFishCoinRate();
    FishBase* fish = scene.AddFish(1);
    scene.harness.clock().Advance(c.advance);
    if (c.newDay) DataGameFish::Instance()->ResetAllFishRewardTime();
    // Advancing the clock runs no frames; the fish needs some to notice that its reward is due.
    scene.harness.RunSeconds(1.1f);
    EXPECT_EQ(fish->hasReward, c.ready) << c.what;
    EXPECT_EQ(fish->mReward->activeSelf(), c.ready) << c.what << ": the marker";
    EXPECT_EQ(fish->btnCollectReward->node()->activeSelf(), c.ready) << c.what << ": its collect button";
    EXPECT_EQ(scene.tank->collectShown > 0, c.ready) << c.what << ": the collect-all button";
  }
}

TEST(FishBase, CollectingPaysOnceAndRestartsThePeriod) {
  FishTankScene scene;
  FishBase* fish = scene.AddFish(3);  // 20 coins a period
  const int coins = scene.Coins();
  scene.harness.clock().Advance(kHour);
  scene.harness.RunSeconds(1.1f);
  ASSERT_TRUE(fish->hasReward);
  fish->BtnCollectReward();
  fish->BtnCollectReward();  // the bubble's button and the collect-all in one frame
  // The second call must find the reward already taken: 20 coins, not 40.
  EXPECT_EQ(scene.Coins(), coins + 20);
  EXPECT_FALSE(fish->mReward->activeSelf());
  EXPECT_EQ(scene.tank->collectClosed, 1);
  EXPECT_EQ(Labels(scene), 1) << "one coin label";
  scene.harness.RunSeconds(1.0f);
  EXPECT_EQ(Labels(scene), 0) << "the label has risen and gone";
  // The clock now stands 3598 s past the collection but 7198 s past the purchase, so a period
  // still counted from the purchase would be ready here.
  scene.harness.clock().Advance(kHour - 2);
  scene.harness.RunSeconds(1.1f);
  EXPECT_FALSE(fish->hasReward) << "the next period runs from the collection";
}

TEST(FishBase, ARareRewardDriftsInAsABubbleThatCollectsIt) {
  FishTankScene scene;
  FishBase* fish = scene.AddFish(1);
  // A rare type kept from before a restart: the bubble comes back with the reward.
  fish->fishState->rewardType = DataFishStateSave::RewardRare;
  const int coins = scene.Coins(), wands = scene.Wands();
  scene.harness.clock().Advance(kHour);
  scene.harness.RunSeconds(1.1f);
  UIBubbleRewardItem* bubble = fish->uiBubbleRewardItem.Get();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->node()->IsChildOf(scene.tank->bubbles));
  const float startY = bubble->node()->localPosition().y;
  // The bubble may already have been sinking during the 1.1 s run, hence the margin of 30 below
  // its starting height.
  EXPECT_GT(startY, UIBubbleRewardItem::kStartY - 30) << "it enters at the top";
  scene.harness.RunSeconds(2.0f);
  EXPECT_LT(bubble->node()->localPosition().y, startY) << "it drifts down";

  bubble->BtnCollect();
  scene.harness.RunFrame();
  // The bubble pays the fish's ordinary 10 coins as well as the bonus wands.
  EXPECT_EQ(scene.Coins(), coins + 10);
  EXPECT_EQ(scene.Wands(), wands + DataGameFish::RareBonusWands);
  EXPECT_EQ(fish->uiBubbleRewardItem.Get(), nullptr);
  EXPECT_EQ(Labels(scene), 2) << "the rare label and the coin label";
}

TEST(FishBase, ASaleShowsWhatItPaidAndTheFishGoes) {
  for (bool ready : {false, true}) {
    FishTankScene scene;
    FishBase* fish = scene.AddFish(13);  // 1500, 70 coins a period
    if (ready) {
      scene.harness.clock().Advance(3 * kHour);
      scene.harness.RunSeconds(1.1f);
      ASSERT_TRUE(fish->hasReward);
    }
    const int coins = scene.Coins();
    // The sale destroys the fish, so its raw pointer must not be used afterwards. The Ref reads
    // null once the node is gone, which makes it the way to check.
    const engine::Ref<engine::Node> node(fish->node());
    // The sell dialog's way: the screen sells through the data holder, then the fish shows it.
    scene.tank->fleet.Remove(fish);
    const std::optional<DataGameFish::Payout> paid = DataGameFish::Instance()->SellFish(fish->fishState.get());
    // Stops the test here if the sale was refused, since dereferencing an empty optional is
    // undefined.
    ASSERT_TRUE(paid.has_value());
    fish->SaleItSelf(*paid);
    scene.harness.RunFrame();
    // Half the price of 1500 comes back, and a waiting reward is added to it: 750 without one, 820
    // with one.
    EXPECT_EQ(scene.Coins(), coins + 750 + (ready ? 70 : 0)) << ready;
    EXPECT_EQ(node.Get(), nullptr) << "the fish is gone";
    EXPECT_EQ(Labels(scene), 1) << "one label for the whole sum";
  }
}

TEST(FishBase, ATapOpensTheBubbleInFrontAndSlowsTheFish) {
  FishTankScene scene;
  FishBase* first = scene.AddFish(1);
  FishBase* second = scene.AddFish(2);
  scene.tank->fleet.SetFishSeavaleTimeMove();
  first->BtnSelectFish();
  EXPECT_TRUE(first->mBubble->activeSelf());
  EXPECT_EQ(scene.tank->fleet.selectedFish.Get(), first);
  EXPECT_FALSE(first->btnCollectReward->node()->activeSelf()) << "nothing to collect yet";
  EXPECT_NEAR(first->imgBar->fillAmount(), 0.05f, 1e-4f) << "a fresh period shows a sliver";
  scene.harness.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(first->node()->localPosition().z, FishBase::kSelectedDepth);
  // Measured only after the fish has reached its selected depth, because the distance is
  // three-dimensional and the move forward would count as swimming.
  const engine::Vec3 at = first->node()->localPosition();
  scene.harness.RunSeconds(1.0f);
  const float crawl = engine::Vec3::Distance(at, first->node()->localPosition());
  // Speed times rate gives the distance for the one second run, so no time factor appears.
  EXPECT_LT(crawl, first->fishSpeed * 1.25f * FishMove::kSelectRate * 2.2f) << "a tenth of its aquarium pace";

  second->BtnSelectFish();
  EXPECT_FALSE(first->mBubble->activeSelf()) << "one bubble at a time";
  // Losing the selection also lets the first fish show its reward marker again.
  EXPECT_TRUE(first->canShowRewardObject);
  scene.harness.RunSeconds(0.5f);
  const float z = first->node()->localPosition().z;
  EXPECT_GE(z, FishBase::kMinDepth);
  EXPECT_LE(z, FishBase::kMaxDepth);
}

TEST(FishBase, APausedRewardDisplayNeitherShowsNorCounts) {
  FishTankScene scene;
  FishBase* fish = scene.AddFish(1);
  scene.tank->fleet.SetFishCanSelect(false);
  EXPECT_FALSE(fish->btnSelectFish->interactable());
  scene.harness.clock().Advance(kHour);
  scene.harness.RunSeconds(3.0f);
  EXPECT_FALSE(fish->hasReward);
  // The clock is not advanced again after this, so the reward that appears shows that the hour
  // spent paused still counted.
  scene.tank->fleet.SetFishCanSelect(true);
  scene.harness.RunSeconds(1.1f);
  EXPECT_TRUE(fish->hasReward);
  EXPECT_TRUE(fish->mReward->activeSelf());
}

TEST(FishFleet, AddRemoveAndCollectAll) {
  FishTankScene scene;
  FishFleet& fleet = scene.tank->fleet;
  FishBase* a = scene.AddFish(1);
  FishBase* b = scene.AddFish(2);
  FishBase* c = scene.AddFish(3);
  fleet.Add(a);  // twice is once
  EXPECT_EQ(fleet.Count(), 3);
  // Selected first, so that the removal has a selection to clear.
  b->BtnSelectFish();
  EXPECT_TRUE(fleet.Remove(b));
  EXPECT_EQ(fleet.selectedFish.Get(), nullptr) << "a removed fish is forgotten";
  EXPECT_FALSE(fleet.Remove(b));
  EXPECT_FALSE(fleet.Remove(nullptr));
  EXPECT_EQ(fleet.Count(), 2);

  const int coins = scene.Coins();
  scene.harness.clock().Advance(kHour);
  scene.harness.RunSeconds(1.1f);
  EXPECT_TRUE(fleet.AnyReward());
  fleet.CollectAll();
  EXPECT_FALSE(fleet.AnyReward());
  // Fish a pays 10 and fish c pays 20.
  EXPECT_EQ(scene.Coins(), coins + 10 + 20) << "the removed fish is not collected by the fleet";

  // A sold fish reads as gone; the fleet steps over it.
  c->SaleItSelf(DataGameFish::Payout{});
  // One frame lets the sold fish go. The count then falls from 2 to 1 although Remove was not
  // called for c.
  scene.harness.RunFrame();
  EXPECT_EQ(fleet.Count(), 1);
  // Both mode changes reach out to the fleet's fish, so they also exercise the entry left by the
  // sold one.
  fleet.SetFishGameTimeMove();
  fleet.SetFishSeavaleTimeMove();
  EXPECT_TRUE(a->fishMove->canMove());
}

}  // namespace
