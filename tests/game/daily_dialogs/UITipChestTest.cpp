// The month's reward chest on the real game scene: the prize drawn at the pick, the chest's
// travel to the middle, the single take, the double take after a video (paid once whatever
// the video reports), and the road without a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/RewardedVideo.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipChest.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

constexpr const char* kDialog = "CanvasFloat/UITipChest";
// Every payment is checked as a sum on top of these two, so the saved record written by ChestScene
// must carry the same numbers.
constexpr int kStartCoins = 100, kStartWands = 3;

// A video source the test steers: ready or not, and the finish report kept for the test to send.
class FakeVideo : public RewardedVideo {
 public:
  bool ready = true;
  int shown = 0;
  // Empty until a video is shown. Calling an empty std::function throws, so a test makes sure that
  // shown is 1 before it sends a report.
  std::function<void(bool)> finished;

  bool IsVideoReady() const override { return ready; }
  // Keeps the report without calling it, so the video counts as still running until the test calls
  // finished itself.
  void ShowRewardedVideo(std::function<void(bool)> done) override {
    ++shown;
    finished = std::move(done);
  }
};

// Puts the fake in place of whatever video source the scene has, for one test.
struct VideoInstalled {
  // The previous source is read in the initializer, before the body replaces it. Declare this
  // after the FakeVideo it installs: destruction runs in reverse, so the old source is back before
  // the fake goes away.
  explicit VideoInstalled(FakeVideo& video) : previous(RewardedVideo::Current()) { RewardedVideo::Install(&video); }
  ~VideoInstalled() { RewardedVideo::Install(previous); }
  RewardedVideo* previous;
};

struct Profile {
  int coin, wands;
};

// Returns copies of the current numbers, so each check has to call it again to see a payment.
Profile Player() {
  const DataGameUserSave& save = DataGameUser::Instance()->GetDataGameUser();
  return {save.coin, save.magicWandNum};
}

// The table after start-up with a known purse, and the chest opened on it.
class ChestScene {
 public:
  explicit ChestScene(uint64_t seed = 12345) {
    // The record has to be in the store before the boot, so that the player's data is loaded from
    // it.
    boot.harness.prefs().SetString(
        "DataGameUserSave",
        "{\"day\":15,\"month\":6,\"dayTime\":1,\"coin\":" + std::to_string(kStartCoins) +
            ",\"magicWandNum\":" + std::to_string(kStartWands) +
            ",\"isUnlockDaily\":true,\"isUnlockSeavale\":false,\"canRecord\":true,\"oneDayCoin\":0}");
    ok = boot.BootToTable();
    // Seeded after the boot, so random draws made during start-up cannot shift the prize that a
    // seed gives.
    boot.harness.Seed(seed);
  }

  // Opens the chest and lets its entry animation finish.
  UITipChest* Open() {
    // The callback holds this scene's address, so the scene must stay where it is while the chest
    // can still report a take.
    boot.control()->ShowTipChest(false, true, [this] { ++taken; });
    boot.harness.RunSeconds(1);
    return Dialog();
  }
  // Looks the node up afresh at each call and gives null once it is gone, which is how Closed
  // notices the end. A pointer kept from an earlier call would dangle by then.
  UITipChest* Dialog() const {
    engine::Node* node = boot.harness.Find(kDialog);
    return node ? node->GetComponent<UITipChest>() : nullptr;
  }
  // Paths are relative to the dialog's own node; the result is false when the tap fails.
  bool Tap(const std::string& path) { return boot.driver.Tap(std::string(kDialog) + "/" + path); }
  // Picks chest n (1 to 3) with a tap and waits for the prize to show.
  bool PickAndReveal(int n) {
    if (!Tap("Panel/Chests/Chest" + std::to_string(n))) return false;
    boot.harness.RunSeconds(1.2f);
    UITipChest* chest = Dialog();
    return chest && chest->mChestOpen && chest->mChestOpen->activeSelf();
  }
  // Opens the chest, picks chest n and waits for the prize; null when any step fails.
  UITipChest* OpenRevealed(int n) { return Open() && PickAndReveal(n) ? Dialog() : nullptr; }
  // Closing takes some time after the take, hence the wait with a limit instead of a single look.
  bool Closed() {
    return boot.harness.RunUntil([this] { return Dialog() == nullptr; }, 120);
  }
  int Count(const std::string& sound) const {
    const std::vector<std::string> played = boot.sound.PlayedNames();
    return static_cast<int>(std::count(played.begin(), played.end(), sound));
  }

  GameBoot boot;
  bool ok = false;
  int taken = 0;
};

TEST(Chest, ThePrizeIsOneOrTwoWandsAndFortyFiftyOrSixtyCoinsAndTheTakePaysItOnce) {
  std::set<int> wands, coins;
  // Each seed boots a new scene, so the purse is back at 100 coins and 3 wands every time. The
  // remainder spreads the picks over the chests: seed 1 picks chest 2, seed 2 picks chest 3, seed
  // 3 picks chest 1.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ChestScene scene(seed);
    ASSERT_TRUE(scene.ok);
    UITipChest* chest = scene.OpenRevealed(1 + static_cast<int>(seed % 3));
    ASSERT_NE(chest, nullptr);
    // Copied now because the dialog, and these fields with it, is gone when the payment is
    // checked. A prize of 50 coins and 2 wands must leave 150 and 5.
    const int props = chest->propNum, coin = chest->coinNum;
    wands.insert(props);
    coins.insert(coin);
    EXPECT_EQ(chest->textPropNum->text(), "x" + std::to_string(props));
    EXPECT_EQ(chest->textCoinNum->text(), "x" + std::to_string(coin));
    EXPECT_EQ(Player().coin, kStartCoins) << "nothing is paid before the take";

    ASSERT_TRUE(scene.Tap("Panel/ChestOpen/BtnGet"));
    ASSERT_TRUE(scene.Closed());
    EXPECT_EQ(Player().coin, kStartCoins + coin);
    EXPECT_EQ(Player().wands, kStartWands + props);
    EXPECT_EQ(scene.boot.game()->textMagicWand->text(), std::to_string(kStartWands + props)) << "the table's badge";
    EXPECT_EQ(scene.taken, 1);
  }
  // The sets are compared whole: a value outside them fails the test, and so does one that none of
  // the thirty seeds produced.
  EXPECT_EQ(wands, (std::set<int>{1, 2}));
  EXPECT_EQ(coins, (std::set<int>{40, 50, 60}));
}

TEST(Chest, ThePickedChestOpensInTheMiddleAndTheOthersCanNoLongerBePicked) {
  struct Case {
    int picked;
    float startX;
  };
  // Chests 1 and 3 start one ChestShift to the left and right of the centre, and chest 2 is there
  // already, so its case covers a pick that has no distance to travel.
  for (const Case c : {Case{1, -UITipChest::ChestShift}, Case{2, 0}, Case{3, UITipChest::ChestShift}}) {
    SCOPED_TRACE("chest " + std::to_string(c.picked));
    ChestScene scene;
    ASSERT_TRUE(scene.ok);
    UITipChest* chest = scene.Open();
    ASSERT_NE(chest, nullptr);
    engine::Node* picked = chest->mChest[c.picked - 1].Get();
    EXPECT_FLOAT_EQ(picked->localPosition().x, c.startX);
    EXPECT_TRUE(chest->mText->activeSelf());

    ASSERT_TRUE(scene.Tap("Panel/Chests/Chest" + std::to_string(c.picked)));
    // The prize is fixed as soon as the tap lands, before the animation has run; these copies show
    // later that nothing drew it again.
    const int props = chest->propNum, coin = chest->coinNum;
    EXPECT_FALSE(chest->mText->activeSelf()) << "the prompt goes with the pick";
    EXPECT_FALSE(picked->Find("Closed")->activeSelf());
    EXPECT_TRUE(picked->Find("Open")->activeSelf());
    // All three buttons are locked, the picked one included, so a second tap on the same chest
    // cannot draw again either.
    for (const auto& each : chest->mChest) EXPECT_FALSE(each->GetComponent<engine::Button>()->interactable());

    scene.boot.harness.RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(picked->localPosition().x, 0) << "moved to the middle";
    EXPECT_FLOAT_EQ(picked->localScale().x, 1);
    for (const auto& each : chest->mChest) {
      if (each.Get() != picked) {
        EXPECT_FLOAT_EQ(each->localScale().x, 0);
      }
    }
    EXPECT_TRUE(chest->mChestOpen->activeSelf());
    EXPECT_FALSE(picked->Find("Open")->activeSelf()) << "the prize panel takes the open chest's place";
    EXPECT_EQ(scene.Count("g_getchest"), 1);

    // A tap on another chest's place changes nothing.
    chest->BtnChest1();
    // The handlers are called directly, past the buttons that no longer take input, so the refusal
    // has to come from the chest itself. When chest 1 or 3 was picked, one of the two calls
    // repeats the pick; when it was chest 2, both are other chests.
    chest->BtnChest3();
    EXPECT_EQ(chest->propNum, props);
    EXPECT_EQ(chest->coinNum, coin);
    EXPECT_EQ(scene.Count("g_getchest"), 1);
  }
}

TEST(Chest, WithoutAVideoTheSingleTakeStandsAloneAndTheDoubleSaysNoneIsAvailable) {
  ChestScene scene;
  ASSERT_TRUE(scene.ok);
  FakeVideo video;
  // Set before the chest opens, because the layout of the prize panel depends on it.
  video.ready = false;
  const VideoInstalled installed(video);
  UITipChest* chest = scene.OpenRevealed(2);
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->mButtonDouble->activeSelf());
  EXPECT_FALSE(chest->mTextOr->activeSelf());
  const auto* take = engine::RectTransform::Of(chest->mButtonNormal.Get());
  EXPECT_FLOAT_EQ(take->anchoredPosition().x, 0) << "the single take is centred";

  // Called directly, since the button is hidden and cannot be tapped. The handler must still
  // answer with the notice, show no video and pay nothing.
  chest->BtnGetDouble();
  scene.boot.harness.RunSeconds(0.5f);
  EXPECT_TRUE(chest->mVideoUnavailable->activeSelf());
  EXPECT_EQ(Player().coin, kStartCoins);
  EXPECT_EQ(video.shown, 0);
  ASSERT_TRUE(scene.Tap("VideoUnavailable/Plate/BtnOk"));
  scene.boot.harness.RunSeconds(0.5f);
  EXPECT_FALSE(chest->mVideoUnavailable->activeSelf());

  // Dismissing the notice leaves the prize unclaimed, so the normal take still has to pay it in
  // full, once.
  const int coin = chest->coinNum, props = chest->propNum;
  ASSERT_TRUE(scene.Tap("Panel/ChestOpen/BtnGet"));
  ASSERT_TRUE(scene.Closed());
  EXPECT_EQ(Player().coin, kStartCoins + coin);
  EXPECT_EQ(Player().wands, kStartWands + props);
  EXPECT_EQ(scene.taken, 1);
}

TEST(Chest, TheDoubleTakePaysTwiceThePrizeOnceWhateverTheVideoReports) {
  // Five ways for the video to end, all with the same payout. NotEarned reports false,
  // ReportedTwice sends a second report, TakeTappedMeanwhile calls the single take while the video
  // runs, and DialogGoneFirst destroys the dialog before the report arrives.
  enum class End { Earned, NotEarned, ReportedTwice, TakeTappedMeanwhile, DialogGoneFirst };
  struct Case {
    const char* name;
    End end;
  };
  for (const Case c :
       {Case{"earned", End::Earned}, Case{"not earned", End::NotEarned}, Case{"reported twice", End::ReportedTwice},
        Case{"take tapped meanwhile", End::TakeTappedMeanwhile}, Case{"dialog gone first", End::DialogGoneFirst}}) {
    SCOPED_TRACE(c.name);
    ChestScene scene;
    ASSERT_TRUE(scene.ok);
    FakeVideo video;
    const VideoInstalled installed(video);
    UITipChest* chest = scene.OpenRevealed(3);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->mButtonDouble->activeSelf());
    EXPECT_TRUE(chest->mTextOr->activeSelf());
    // Copied before the DialogGoneFirst case destroys the chest; after that the pointer must not
    // be used.
    const int coin = chest->coinNum, props = chest->propNum;

    ASSERT_TRUE(scene.Tap("Panel/ChestOpen/BtnGetDouble"));
    ASSERT_EQ(video.shown, 1);
    EXPECT_TRUE(chest->mVideoOpen->activeSelf());
    // The result is ignored on purpose: whether or not this tap lands, the count of videos shown
    // must stay at 1.
    scene.Tap("Panel/ChestOpen/BtnGetDouble");
    EXPECT_EQ(video.shown, 1) << "one video at a time";
    if (c.end == End::TakeTappedMeanwhile) chest->BtnGet();
    if (c.end == End::DialogGoneFirst) {
      chest->node()->Destroy();
      // The node goes away with the next frame, so one has to run before the dialog is looked up.
      scene.boot.harness.RunFrame();
      ASSERT_EQ(scene.Dialog(), nullptr);
    }
    EXPECT_EQ(Player().coin, kStartCoins) << "nothing before the video ends";

    // In the DialogGoneFirst case the report reaches a callback whose dialog no longer exists, so
    // paying must not depend on the dialog.
    video.finished(c.end != End::NotEarned);
    if (c.end == End::ReportedTwice) video.finished(true);
    ASSERT_TRUE(scene.Closed());
    // With a prize of 50 coins and 1 wand the player ends at 200 and 5. A single take slipping in
    // as well would give 250 and 6.
    EXPECT_EQ(Player().coin, kStartCoins + 2 * coin);
    EXPECT_EQ(Player().wands, kStartWands + 2 * props);
    EXPECT_EQ(scene.taken, 1);
  }
}

TEST(Chest, AVideoGoneAfterTheRevealLeavesTheSingleTake) {
  ChestScene scene;
  ASSERT_TRUE(scene.ok);
  FakeVideo video;
  const VideoInstalled installed(video);
  UITipChest* chest = scene.OpenRevealed(1);
  ASSERT_NE(chest, nullptr);
  // The double button was laid out while a video was ready and stays tappable, so readiness has to
  // be asked again at the tap.
  video.ready = false;
  ASSERT_TRUE(scene.Tap("Panel/ChestOpen/BtnGetDouble"));
  scene.boot.harness.RunSeconds(0.5f);
  EXPECT_EQ(video.shown, 0);
  EXPECT_TRUE(chest->mVideoUnavailable->activeSelf());
  ASSERT_TRUE(scene.Tap("VideoUnavailable/Plate/BtnOk"));
  scene.boot.harness.RunSeconds(0.5f);
  const int coin = chest->coinNum;
  ASSERT_TRUE(scene.Tap("Panel/ChestOpen/BtnGet"));
  ASSERT_TRUE(scene.Closed());
  EXPECT_EQ(Player().coin, kStartCoins + coin);
}

TEST(Chest, OnlyATakeClosesIt) {
  ChestScene scene;
  ASSERT_TRUE(scene.ok);
  ASSERT_NE(scene.Open(), nullptr);
  EXPECT_EQ(scene.boot.harness.Find(std::string(kDialog) + "/Panel/BtnClose"), nullptr) << "no close button";
  scene.boot.harness.PressBack();
  scene.boot.harness.RunSeconds(1);
  ASSERT_NE(scene.Dialog(), nullptr) << "the back key leaves it up before the pick";
  ASSERT_TRUE(scene.PickAndReveal(2));
  scene.boot.harness.PressBack();
  scene.boot.harness.RunSeconds(1);
  ASSERT_NE(scene.Dialog(), nullptr) << "and after it";
  EXPECT_EQ(Player().coin, kStartCoins);
  EXPECT_EQ(scene.taken, 0);

  // A second opener call while it is up makes no second chest.
  scene.boot.control()->ShowTipChest(false, true, {});
  scene.boot.harness.RunFrame();
  EXPECT_EQ(scene.Dialog(), scene.boot.control()->uiTipChest.Get());
  const auto& layer = scene.boot.harness.Find("CanvasFloat")->children();
  // Counted among the layer's children, because a lookup by path gives one node even when two
  // share the name.
  EXPECT_EQ(std::count_if(layer.begin(), layer.end(), [](const auto& child) { return child->name() == "UITipChest"; }),
            1);
}

}  // namespace
