// The wand shop and the video offers on the real scene: what each pack costs, that only a
// finished video pays, that it pays once through the gift dialog, and the notices around it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/RewardedVideo.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipAddProp.h"
#include "game/screens/UITipGetGift.h"
#include "game/screens/UITipVideoAddCoins.h"
#include "game/screens/UITipVideoAddHints.h"
#include "game/screens/UITipVideoOpen.h"
#include "game/screens/UITipVideoUnavailable.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

// A video source the test drives: ready or not, and it keeps the finish callback it was given.
class FakeVideo : public RewardedVideo {
 public:
  bool ready = true;
  std::vector<std::function<void(bool)>> pending;
  bool IsVideoReady() const override { return ready; }
  void ShowRewardedVideo(std::function<void(bool)> finished) override { pending.push_back(std::move(finished)); }
};

class RecordingAnalytics : public GameAnalytics {
 public:
  std::vector<std::pair<std::string, std::string>> events;
  void SendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
};

std::string Profile(int coins, int wands) {
  return "{\"day\":15,\"month\":6,\"dayTime\":1,\"coin\":" + std::to_string(coins) +
         ",\"magicWandNum\":" + std::to_string(wands) +
         ",\"isUnlockDaily\":false,\"isUnlockSeavale\":false,\"canRecord\":true,\"oneDayCoin\":0}";
}

// The booted table with a profile of these coins and wands, a video source and an analytics
// recorder installed.
class OfferScene {
 public:
  OfferScene(int coins, int wands) {
    boot.harness.prefs().SetString("DataGameUserSave", Profile(coins, wands));
    booted = boot.BootToTable() && boot.game();
    // A deal in play: the wand button acts only on one.
    if (booted) boot.game()->StartGame();
    boot.harness.RunSeconds(3);
    RewardedVideo::Install(&video);
    GameAnalytics::Set(&analytics);
  }
  ~OfferScene() {
    RewardedVideo::Install(nullptr);
    GameAnalytics::Set(nullptr);
  }
  int Coins() { return DataGameUser::Instance()->GetDataGameUser().coin; }
  int Wands() { return DataGameUser::Instance()->GetDataGameUser().magicWandNum; }
  bool IsOpen(const char* name) {
    engine::Node* node = boot.harness.Find(std::string("CanvasFloat/") + name);
    return node && node->activeSelf();
  }
  // Taps, then lets the close animations and the steps after them run.
  bool TapAndSettle(const std::string& path) {
    if (!boot.driver.Tap(path)) return false;
    boot.harness.RunSeconds(1);
    return true;
  }
  std::vector<std::string> Values(const std::string& name) {
    std::vector<std::string> values;
    for (const auto& [event, value] : analytics.events)
      if (event == name) values.push_back(value);
    return values;
  }

  GameBoot boot;
  bool booted = false;
  FakeVideo video;
  RecordingAnalytics analytics;
};

TEST(Offers, EachPackPaysItsPriceOrOffersAVideoWhenTheCoinsFallShort) {
  struct Case {
    int coins;
    const char* button;
    int coinsAfter, wandsAfter;
    const char* event;
  } cases[] = {
      {60, "PackOne/BtnAddOneProp", 10, 1, "Buy One Successful"},
      {49, "PackOne/BtnAddOneProp", 49, 0, "Buy One Failure"},
      {135, "PackThree/BtnAddThreeProp", 0, 3, "Buy Three Successful"},
      {134, "PackThree/BtnAddThreeProp", 134, 0, "Buy Three Failure"},
      {350, "PackTen/BtnAddTenProp", 0, 10, "Buy Ten Successful"},
      {349, "PackTen/BtnAddTenProp", 349, 0, "Buy Ten Failure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " " + c.button);
    OfferScene scene(c.coins, 0);
    ASSERT_TRUE(scene.booted);
    // No wand left: the wand button opens the shop, showing the balance.
    ASSERT_TRUE(scene.TapAndSettle("Canvas/UIGame/Bottom/Content/BtnMagicWand"));
    ASSERT_TRUE(scene.IsOpen("UITipAddProp"));
    EXPECT_EQ(scene.boot.control()->uiTipAddProp->textCoin->text(), std::to_string(c.coins));
    ASSERT_TRUE(scene.TapAndSettle(std::string("CanvasFloat/UITipAddProp/Panel/") + c.button));
    EXPECT_EQ(scene.Coins(), c.coinsAfter);
    EXPECT_EQ(scene.Wands(), c.wandsAfter);
    EXPECT_EQ(scene.Values("BuyMagicWand"), std::vector<std::string>{c.event});
    EXPECT_FALSE(scene.IsOpen("UITipAddProp"));
    const bool bought = c.wandsAfter > 0;
    EXPECT_EQ(scene.IsOpen("UITipVideoAddCoins"), !bought);
    // The badge shows the count once there are wands, the add sign otherwise.
    EXPECT_EQ(scene.boot.game()->mMagicWandTipNormal->activeSelf(), bought);
    EXPECT_EQ(scene.boot.game()->mMagicWandTipAdd->activeSelf(), !bought);
  }
}

TEST(Offers, AFinishedVideoPaysThirtyCoinsOnceThroughTheGiftDialog) {
  OfferScene scene(20, 0);
  ASSERT_TRUE(scene.booted);
  scene.boot.control()->ShowTipVideoAddCoins(true);
  scene.boot.harness.RunSeconds(1);
  ASSERT_TRUE(scene.TapAndSettle("CanvasFloat/UITipVideoAddCoins/Panel/BtnWatchAds"));
  // The offer has gone before the video starts, under its notice.
  EXPECT_FALSE(scene.IsOpen("UITipVideoAddCoins"));
  EXPECT_TRUE(scene.IsOpen("UITipVideoOpen"));
  ASSERT_EQ(scene.video.pending.size(), 1u);
  EXPECT_EQ(scene.Values("UmengClickToWatchVideo"), std::vector<std::string>{"True"});
  EXPECT_EQ(scene.Coins(), 20);

  scene.video.pending[0](true);
  scene.boot.harness.RunSeconds(1);
  EXPECT_FALSE(scene.IsOpen("UITipVideoOpen")) << "closed at once by the reward";
  ASSERT_TRUE(scene.IsOpen("UITipGetGift"));
  EXPECT_EQ(scene.boot.control()->uiTipGetGift->giftNumText->text(), "+30");
  EXPECT_EQ(scene.Coins(), 50);
  // The back key does not close the gift; its button does, and nothing more is paid.
  scene.boot.driver.Back();
  scene.boot.harness.RunSeconds(1);
  EXPECT_TRUE(scene.IsOpen("UITipGetGift"));
  ASSERT_TRUE(scene.TapAndSettle("CanvasFloat/UITipGetGift/Panel/BtnOk"));
  EXPECT_FALSE(scene.IsOpen("UITipGetGift"));
  EXPECT_EQ(scene.Coins(), 50);
}

TEST(Offers, AVideoClosedEarlyOrNoneReadyPaysNothingAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void()> watch;
    bool closeNoticeFirst;  // the player closed the video notice before the video ended
  };
  const Case cases[] = {
      {"coin offer", [] { UITipVideoAddCoins::WatchVideo(); }, false},
      {"coin offer, notice closed", [] { UITipVideoAddCoins::WatchVideo(); }, true},
      {"gift offer", [] { UIControl::gUIControl->uiTipVideoAddHints->WatchAds(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OfferScene scene(20, 0);
    ASSERT_TRUE(scene.booted);
    scene.boot.control()->ShowTipVideoAddHints(false);
    scene.boot.harness.RunFrame();
    c.watch();
    scene.boot.harness.RunSeconds(1);
    ASSERT_EQ(scene.video.pending.size(), 1u);
    if (c.closeNoticeFirst) {
      ASSERT_TRUE(scene.TapAndSettle("CanvasFloat/UITipVideoOpen/Panel/BtnOk"));
    }
    scene.video.pending[0](false);
    scene.boot.harness.RunSeconds(1);
    ASSERT_TRUE(scene.IsOpen("UITipVideoOpen")) << "stays until the player closes it";
    EXPECT_EQ(
        scene.boot.control()->uiTipVideoOpen->node()->FindPath("Panel/Message")->GetComponent<engine::Text>()->text(),
        "The video did not play to the end, so no coins this time.");
    EXPECT_FALSE(scene.IsOpen("UITipGetGift"));
    EXPECT_EQ(scene.Coins(), 20);
    ASSERT_TRUE(scene.TapAndSettle("CanvasFloat/UITipVideoOpen/Panel/BtnOk"));

    scene.video.ready = false;
    c.watch();
    scene.boot.harness.RunSeconds(1);
    EXPECT_TRUE(scene.IsOpen("UITipVideoUnavailable"));
    EXPECT_EQ(scene.video.pending.size(), 1u) << "no video asked for";
    EXPECT_EQ(scene.Values("UmengClickToWatchVideo"), (std::vector<std::string>{"True", "False"}));
    EXPECT_EQ(scene.Coins(), 20);
  }
}

TEST(Offers, ASecondGiftWhileTheDialogIsUpIsPaidIntoIt) {
  OfferScene scene(0, 3);
  ASSERT_TRUE(scene.booted);
  scene.boot.control()->ShowGetGiftAds();
  scene.boot.harness.RunFrame();
  scene.boot.control()->ShowGetGiftAds();
  scene.boot.harness.RunSeconds(1);
  EXPECT_EQ(scene.Coins(), 60);
  EXPECT_EQ(scene.boot.control()->uiTipGetGift->giftNumText->text(), "+60");
}

}  // namespace
