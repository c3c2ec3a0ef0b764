// Self-promotion end to end against a local asset server: the campaign file, the pictures
// fetched into the cache, installed and own apps left out, the rotation, and the three views
// a campaign appears in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/CurlHttpLoader.h"
#include "engine/services/FakeUrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSdk.h"
#include "game/ads/AdUtils.h"
#include "game/ads/AssetDownloader.h"
#include "game/ads/SelfAd.h"
#include "game/ads/SelfAdInterstitial.h"
#include "game/ads/SelfAdQuitDialog.h"
#include "game/ads/SelfAdWrapper.h"
#include "game/ads/UIGiftIcon.h"
#include "game/foundation/GameAnalytics.h"
#include "game/screens/UIControl.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/http/MainThreadPump.h"

namespace {

using engine::testing::LocalHttpServer;
using promo_test::PngBytes;

// An icon entry is a picture, a number and an app id separated by commas; loose.png comes with
// neither of the last two. The four apps cover the own app, a picture name that climbs out of its
// folder, a plain campaign and an installed app.
const char* kCampaigns = R"({
  "icon": ["cards.png,2,com.maker.cards", "puzzle.png,1,com.maker.puzzle", "own.png,1,app.own", "loose.png"],
  "app": [
    {"id": "app.own", "url": "market://details?id=app.own", "portrait_pic": ["own_pic.png"]},
    {"id": "com.maker.cards", "url": "market://details?id=com.maker.cards", "portrait_pic": ["cards_a.png", "../../secret.png"]},
    {"id": "com.maker.puzzle", "url": "https://puzzle.example/get", "portrait_pic": ["puzzle_a.png"]},
    {"id": "com.maker.installed", "url": "market://details?id=com.maker.installed", "portrait_pic": ["inst.png"]}
  ]
})";

class RecordingAnalytics : public GameAnalytics {
 public:
  std::vector<std::string> recommendations;
  void SendEvent(const std::string&, const std::string&) override {}
  void SendRecommendEvent(const std::string& name, const std::string& package) override {
    recommendations.push_back(name + ":" + package);
  }
};

// Points SelfAd's static settings at the local server and lets the pictures land in a scratch
// cache. Tests call FetchCampaigns, or Init directly when no campaigns are expected.
class SelfAdTest : public ::testing::Test {
 protected:
  SelfAdTest() {
    server.SetJson("/remote_config/conf/normal.conf", kCampaigns);
    // inst.png is served although it should not be asked for, so its absence from the requests
    // comes from the installed check and not from a missing reply.
    for (const char* picture :
         {"/remote_config/icon/cards.png", "/remote_config/icon/puzzle.png", "/remote_config/icon/loose.png",
          "/remote_config/pic/cards_a.png", "/remote_config/pic/puzzle_a.png", "/remote_config/pic/inst.png"})
      server.SetReply(picture, LocalHttpServer::Reply(200, PngBytes()));
    SelfAd::assetServer = server.Url("/");
    SelfAd::applicationIdentifier = "app.own";
    SelfAd::isInstalled = [](const std::string& id) { return id == "com.maker.installed"; };
    // The settings are static and would reach later tests. The lambda captures nothing, so it does
    // not matter which parts of the fixture still exist when it runs.
    boot.harness.AddTeardown([] {
      SelfAd::assetServer.clear();
      SelfAd::applicationIdentifier.clear();
      SelfAd::isInstalled = nullptr;
    });
  }
  // Starts self-promotion and waits until every picture has been fetched.
  void FetchCampaigns() {
    SelfAd::Instance()->Init("", "", "");
    // The campaign count alone says nothing about the pictures, so the wait also asks that the
    // downloader is not running and has no task left. Three campaigns are expected of the four in
    // the file, because the own app is dropped.
    engine::testing::PumpMainThreadUntil([&] {
      boot.harness.RunFrame();
      return SelfAd::Instance()->selfAdUnitList.size() == 3 && !AssetDownloader::Instance()->isRunning &&
             AssetDownloader::Instance()->taskList.empty();
    });
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& campaign : SelfAd::Instance()->selfAdUnitList) ids.push_back(campaign->id);
    return ids;
  }

  LocalHttpServer server;
  engine::CurlHttpLoader loader;
  ads_test::ScratchDir cache{"promo-selfad"};
  game_testing::GameBoot boot;
  // Declared last, so it is destroyed first and puts the previous loader and cache folder back
  // while loader and cache still exist.
  promo_test::NetworkScope network{&loader, cache.str()};
};

TEST_F(SelfAdTest, CampaignsArriveWithTheirPicturesInstalledAndOwnAppsLeftOut) {
  ASSERT_TRUE(server.Listening());
  FetchCampaigns();
  SelfAd* selfAd = SelfAd::Instance();
  // com.maker.installed stays in the list and is kept from use later: it gets no pictures and
  // TryGetAdCampaign refuses it.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"com.maker.cards", "com.maker.puzzle", "com.maker.installed"}));
  const auto paths = server.Paths();
  auto asked = [&](const std::string& path) { return std::count(paths.begin(), paths.end(), path); };
  EXPECT_EQ(asked("/remote_config/icon/own.png"), 0) << "the app's own campaign is skipped";
  EXPECT_EQ(asked("/remote_config/pic/own_pic.png"), 0);
  EXPECT_EQ(asked("/remote_config/pic/inst.png"), 0) << "an installed app gets no pictures";
  EXPECT_EQ(asked("/remote_config/pic/cards_a.png"), 1);
  // "../../secret.png" must not reach the server in any form, so the check covers the requested
  // paths and not just the campaign's picture list.
  for (const std::string& path : paths) EXPECT_EQ(path.find(".."), std::string::npos) << path;

  std::shared_ptr<SelfAdCampaign> cards = selfAd->TryGetAdCampaign("com.maker.cards", true);
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->assetsPortrait.size(), 1u) << "the escaping picture name was refused";
  // A cached picture is named after the MD5 sum of its full address, so the expected path is built
  // from the same address the server was asked for.
  EXPECT_EQ(cards->GetInterstitial(true), cache / AdUtils::Md5Sum(server.Url("/remote_config/pic/cards_a.png")));
  EXPECT_EQ(selfAd->TryGetAdCampaign("com.maker.installed", true), nullptr);
  EXPECT_EQ(selfAd->TryGetAdCampaign("com.maker.none", true), nullptr);
  EXPECT_TRUE(selfAd->InterstitialReady(true));
  EXPECT_FALSE(selfAd->InterstitialReady(false));
  // Nothing suitable gives null, and the call does not move the rotation on: the next portrait
  // request still starts with the first campaign.
  EXPECT_EQ(selfAd->GetInterstitial(false), nullptr) << "there are no landscape pictures";

  // Interstitials rotate through the campaigns with pictures.
  EXPECT_EQ(selfAd->GetInterstitial(true)->id, "com.maker.cards");
  // com.maker.installed is in the list without pictures, so the turn passes it over and the third
  // call is back at cards.
  EXPECT_EQ(selfAd->GetInterstitial(true)->id, "com.maker.puzzle");
  EXPECT_EQ(selfAd->GetInterstitial(true)->id, "com.maker.cards");
}

TEST_F(SelfAdTest, ABrokenCampaignFileLeavesNoCampaignsAndTheGamePlaysOn) {
  ASSERT_TRUE(server.Listening());
  // Replaces the fixture's campaign file; "one" stands where the good entries have a number, so
  // reading it fails.
  server.SetJson("/remote_config/conf/normal.conf", R"({"icon": ["a.png,one"]})");
  SelfAd::Instance()->Init("", "", "");
  // No campaign will arrive here, so the logged error is the sign that the file was received and
  // read.
  engine::testing::PumpMainThreadUntil([&] {
    boot.harness.RunFrame();
    return boot.harness.log().Contains("SelfAd FromJson ex");
  });
  // Leaves time for a wrongly started picture request to reach the server before the paths are
  // compared.
  boot.harness.RunFrames(5);
  EXPECT_TRUE(SelfAd::Instance()->selfAdUnitList.empty());
  EXPECT_FALSE(SelfAd::Instance()->InterstitialReady(true));
  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/remote_config/conf/normal.conf"});
}

TEST_F(SelfAdTest, WithoutAnAssetServerNothingIsFetched) {
  SelfAd::assetServer.clear();
  SelfAd::Instance()->Init("", "", "");
  boot.harness.RunFrames(5);
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_TRUE(boot.harness.log().Contains("no asset server"));
}

// The views, with a recorder for the recommendation events and the links opened.
class SelfAdViewTest : public SelfAdTest {
 protected:
  // The scene, then the recorders in place of what its start-up linked.
  bool Boot() {
    if (!boot.BootToTable()) return false;
    GameAnalytics::Set(&analytics);
    engine::Services::Current().urlOpener = &opener;
    return true;
  }
  // The recorders are members of this class and go before the base fixture with its scene does, so
  // the globals must let go of them here.
  ~SelfAdViewTest() override {
    GameAnalytics::Set(nullptr);
    engine::Services::Current().urlOpener = nullptr;
    AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
  }
  engine::Node* AdLayer() { return boot.control()->canvasAd.Get(); }

  RecordingAnalytics analytics;
  engine::FakeUrlOpener opener;
};

TEST_F(SelfAdViewTest, TheInterstitialShowsTheCachedPictureAndItsClickOpensTheStorePage) {
  ASSERT_TRUE(Boot());
  FetchCampaigns();
  std::vector<AdBase::AdEvent> events;
  SelfAdWrapper wrapper;
  wrapper.Init(AdLayer(), [&](AdBase*, AdBase::AdEvent event) { events.push_back(event); });
  AdSdk::BANNER_POSITION = AdBannerPosition::Bottom;
  AdSdk::Instance()->checkShowSelfAdCallback = [] { return true; };
  std::shared_ptr<SelfAdCampaign> campaign = SelfAd::Instance()->TryGetAdCampaign("com.maker.puzzle", true);
  ASSERT_NE(campaign, nullptr);
  wrapper.ShowInterstitial(campaign, "IconInterstitial");
  boot.harness.RunFrames(2);
  SelfAdInterstitial* view = wrapper.uiInterstitial.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tracking, "IconInterstitial");
  // The sprite is the cached file and not the server's address, so showing the picture needs no
  // further request.
  EXPECT_EQ(view->uiAdImage->sprite(),
            "file://" + (cache / AdUtils::Md5Sum(server.Url("/remote_config/pic/puzzle_a.png"))));
  EXPECT_TRUE(view->uiAdImage->node()->activeSelf());
  // The banner's strip at the bottom stays free: the box is 100 units shorter and its centre 50 up.
  EXPECT_EQ(view->boxRectTrans->sizeDelta().y, -SelfAdInterstitial::BANNER_HEIGHT);
  EXPECT_EQ(view->boxRectTrans->anchoredPosition().y, SelfAdInterstitial::BANNER_HEIGHT / 2);

  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBAdsWindow/Box/AdImage"));
  boot.harness.RunFrame();
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://puzzle.example/get"});
  EXPECT_EQ(analytics.recommendations, std::vector<std::string>{"AD_RECOMMEND_INTERSTITIAL:com.maker.puzzle"});
  EXPECT_EQ(events,
            (std::vector<AdBase::AdEvent>{AdBase::AdEvent::interstitial_opened, AdBase::AdEvent::interstitial_closed}));
  EXPECT_EQ(wrapper.uiInterstitial.Get(), nullptr) << "closed and gone";
  AdSdk::Instance()->checkShowSelfAdCallback = nullptr;
}

TEST_F(SelfAdViewTest, TheQuitDialogWithACampaignOpensItsPageOrLeaves) {
  ASSERT_TRUE(Boot());
  FetchCampaigns();
  int leaves = 0;
  // Replaces leaving the game with a counter. The lambda refers to a local variable, so the static
  // is cleared again at the end of the test.
  SelfAdQuitDialog::sendToBack = [&] { ++leaves; };
  // With the banner on top the box shrinks by the same height, but its centre moves down instead
  // of up, by 50 for a height of 100.
  AdSdk::BANNER_POSITION = AdBannerPosition::Top;
  auto open = [&] {
    auto* dialog = QBFloatDialog::Create<SelfAdQuitDialog>(AdLayer(), SelfAdQuitDialog::TemplateName);
    dialog->adUnit = SelfAd::Instance()->TryGetAdCampaign("com.maker.cards", true);
    dialog->ShowQuitDialog();
    boot.harness.RunFrames(2);
    return dialog;
  };
  SelfAdQuitDialog* dialog = open();
  EXPECT_TRUE(dialog->uiChild->activeSelf());
  EXPECT_EQ(dialog->boxRectTrans->sizeDelta().y, -SelfAdInterstitial::BANNER_HEIGHT);
  EXPECT_EQ(dialog->boxRectTrans->anchoredPosition().y, -SelfAdInterstitial::BANNER_HEIGHT / 2);
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBAdQuit/Box/Panel/BtnMore"));
  boot.harness.RunFrame();
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=com.maker.cards"});
  EXPECT_EQ(analytics.recommendations, std::vector<std::string>{"AD_RECOMMEND_QUIT:com.maker.cards"});
  EXPECT_EQ(leaves, 0);

  open();
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBAdQuit/Box/Panel/BtnExit"));
  // The exit counts within the tap, and the opener still holds just the link from the first
  // dialog.
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(opener.opened.size(), 1u);
  SelfAdQuitDialog::sendToBack = nullptr;
}

TEST_F(SelfAdViewTest, AGiftIconTapReportsItsCampaignAndHidesWhenUsedOnce) {
  ASSERT_TRUE(Boot());
  FetchCampaigns();
  engine::Node* holder = UIGiftIcon::Describe("GiftIcon", 0, 0).Build(AdLayer());
  UIGiftIcon* icon = holder->GetComponent<UIGiftIcon>();
  ASSERT_NE(icon, nullptr);
  icon->oneTime = true;
  // Picks the campaign by hand instead of leaving the choice to the icon, so the expected package
  // is known.
  icon->currentCampaign = SelfAd::Instance()->TryGetAdCampaign("com.maker.puzzle", true);
  ASSERT_NE(icon->currentCampaign, nullptr);
  // The Gift node must be active for the tap to hit it; afterwards this same node is the one that
  // hides, because oneTime is set.
  icon->uiGiftGo->SetActive(true);
  boot.harness.RunFrame();
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/GiftIcon/Gift"));
  boot.harness.RunFrame();
  EXPECT_EQ(analytics.recommendations, std::vector<std::string>{"AD_RECOMMEND_ICON:com.maker.puzzle"});
  EXPECT_FALSE(icon->uiGiftGo->activeSelf());
}

}  // namespace
