// The ad bootstrap: the order it brings the subsystems up in, what its factory makes, and the
// app-open ad on return after a long absence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/FakeAdNetworkClient.h"
#include "engine/services/MemoryRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/ads/AdAdmob2.h"
#include "game/ads/AdAdmobM.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdLogicManager.h"
#include "game/ads/AdOpenManager.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBAdBreak.h"
#include "game/foundation/Messenger.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/game/FrameworkEvents.h"

namespace {

using engine::AdFormat;

// The bootstrap's hooks recorded for one test and put back after it.
class HooksScope {
 public:
  // The hooks keep a reference to steps, so the vector must be declared before this scope and
  // outlive it.
  explicit HooksScope(std::vector<std::string>& steps) {
    // The check answers at once with false, so the rest of the bootstrap goes on inside the same
    // call and analytics is started without the cloud part.
    AdLogicManager::checkCloudAnalytics = [&steps](std::function<void(bool)> then) {
      steps.push_back("check");
      then(false);
    };
    AdLogicManager::initAnalytics = [&steps](bool cloud) { steps.push_back(cloud ? "analytics+cloud" : "analytics"); };
    // The callback is run and its answer recorded, so the step tells which callback Init passed
    // on; a missing one counts as off.
    AdLogicManager::initNotification = [&steps](std::function<bool()> on) {
      steps.push_back(std::string("notifications ") + (on && on() ? "on" : "off"));
    };
  }
  // The hooks are static and refer to one test's vector, so they are emptied here rather than left
  // pointing at a dead object.
  ~HooksScope() {
    AdLogicManager::checkCloudAnalytics = nullptr;
    AdLogicManager::initAnalytics = nullptr;
    AdLogicManager::initNotification = nullptr;
  }
};

// A scene whose remote settings hold the given keys, with the scripted network installed.
class BootScene {
 public:
  // The current services are copied and two of them replaced, so the others stay as they are. This
  // happens in the body because the members, the harness among them, are complete by then.
  explicit BootScene(engine::MemoryRemoteSettings::Values values) : remote(std::move(values)) {
    engine::Services services = engine::Services::Current();
    services.remoteSettings = &remote;
    services.ads = &network;
    engine::Services::Install(services);
    QBAdBreak::RegisterTemplate();
    layer = harness.root().AddChild("CanvasAd");
  }
  // Listeners are removed while the members still exist, since the body runs before their
  // destruction.
  ~BootScene() { Messenger::Cleanup(); }

  // Members are destroyed in reverse order, so the harness goes before the network and the remote
  // settings that were installed as services. Keep those two declared ahead of it.
  ads_test::AssetsRootScope root;
  engine::MemoryRemoteSettings remote;
  engine::FakeAdNetworkClient network;
  engine::testing::Harness harness;
  engine::Node* layer = nullptr;
};

TEST(AdLogicManager, BootstrapBringsTheSubsystemsUpInOrderAndActsOnce) {
  std::vector<std::string> steps;
  HooksScope hooks(steps);
  BootScene scene({{"ad_provider", "admob2=1"}, {"ad_opts", "full_on=1"}});
  AdLogicManager& logic = *AdLogicManager::Instance();
  logic.Init(scene.layer, AdLogicManager::NotificationSettingCallback([] { return true; }));
  EXPECT_EQ(steps, (std::vector<std::string>{"check", "analytics", "notifications on"}));
  EXPECT_TRUE(AdConfig::Instance()->ready) << "the configuration starts between analytics and notifications";
  EXPECT_FALSE(AdSdk::Instance()->isAdInited()) << "the orchestrator waits a frame";
  // One frame is enough for the waiting orchestrator to start and create its adapters.
  scene.harness.RunFrame();
  ASSERT_TRUE(AdSdk::Instance()->isAdInited());
  ASSERT_NE(AdSdk::Instance()->FindAd("admob2"), nullptr);
  EXPECT_EQ(AdSdk::Instance()->FindAd("admob2")->ToString(), "admob2");

  // Both arguments differ from the first call on purpose. If this Init acted, steps would gain a
  // fourth entry, "notifications off", and canvasGo would lose the layer.
  logic.Init(nullptr, AdLogicManager::NotificationSettingCallback([] { return false; }));
  scene.harness.RunFrames(2);
  EXPECT_EQ(steps.size(), 3u) << "a second Init does nothing";
  EXPECT_EQ(logic.canvasGo.Get(), scene.layer);
}

// Names are matched exactly, case included: "admob" makes an adapter while "Admob" gives null, as
// does "own".
TEST(AdLogicManager, TheFactoryKnowsTheNetworkProvidersOnly) {
  engine::testing::Harness harness;
  AdLogicManager& logic = *AdLogicManager::Instance();
  logic.testDevices = {"device-1"};
  struct Case {
    const char* name;
    const char* made;  // "" for none
    bool mediation;
  };
  const Case cases[] = {
      {"admob", "admob", false},  {"admob2", "admob2", false}, {"admob3", "admob3", false},
      {"admobm", "admobm", true}, {"own", "", false},          {"Admob", "", false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AdBase> item = logic.OnCreateAdItem(c.name);
    EXPECT_EQ(item ? item->ToString() : "", c.made) << c.name;
    if (!item) continue;
    EXPECT_EQ(item->IsMediationClass(), c.mediation) << c.name;
    // The cast is unchecked, so it holds only while each name the factory accepts here makes a
    // class derived from AdAdmob.
    EXPECT_EQ(static_cast<AdAdmob*>(item.get())->testDeviceIds, std::vector<std::string>{"device-1"}) << c.name;
  }
}

// The mediation path with app-open ads on return: adapters, the client's start, the first load.
class AppOpenScene : public BootScene {
 public:
  // The constructor walks the start-up to the point where an app-open load can have begun: Init, a
  // frame for the orchestrator, the network's start, then two frames for that news to be handled.
  // An openad_id without an admob unit goes the same way but ends with no load.
  explicit AppOpenScene(const std::string& openad = "admob=unit-open;delay=1")
      : BootScene({{"adm_provider", "admobm=1"},
                   {"ad_opts", "full_on=1;mediation=1"},
                   {"app_opts", "resume_ad=3"},
                   {"full_opts_extra", "video_menu=10"},
                   {"openad_id", openad}}) {
    AdLogicManager::Instance()->Init(layer);
    harness.RunFrame();
    network.FinishInit();
    harness.RunFrames(2);
  }
  // The clock moves between pause and resume, so the time counts as absence. Ten minutes become 10
  // * 60 = 600 seconds.
  void AwayFor(int minutes) {
    harness.SetApplicationPaused(true);
    harness.clock().Advance(minutes * 60);
    harness.SetApplicationPaused(false);
  }
};

using game_testing::FrameworkEvents;

// The scene sets resume_ad=3 for app-open ads and video_menu=10 for the absence in minutes. Nine
// minutes falls short and exactly ten is enough. The break then stands for 60 frames, which is one
// second: after 59 nothing is shown, and the 60th shows the ad and hides the overlay.
TEST(AdOpenManager, AnAppOpenAdShowsAfterTheBreakOnReturnFromALongAbsence) {
  FrameworkEvents events;
  AppOpenScene scene;
  const engine::AdHandle open = scene.network.Latest(AdFormat::AppOpen);
  ASSERT_NE(open, 0) << "loaded once the mediation adapter is up";
  EXPECT_EQ(scene.network.loads[scene.network.loads.size() - 1].request.unitId, "unit-open");
  scene.network.Fill(open);
  scene.harness.RunFrame();

  scene.AwayFor(9);
  scene.harness.RunSeconds(2);
  EXPECT_TRUE(scene.network.shown.empty()) << "nine minutes is not long enough";

  scene.AwayFor(10);
  // No frame has run since the return, so the break must come up within the resume itself.
  engine::Node* overlay = scene.layer->Find("QBAdBreak");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeSelf()) << "the break stands first";
  scene.harness.RunFrames(59);
  EXPECT_TRUE(scene.network.shown.empty());
  scene.harness.RunFrame();
  EXPECT_EQ(scene.network.shown, std::vector<engine::AdHandle>{open});
  EXPECT_FALSE(overlay->activeSelf());

  scene.network.Open(open);
  scene.harness.RunFrame();
  EXPECT_TRUE(AdSdk::Instance()->IsFullScreenAdShowing()) << "no other full-screen ad over it";
  // Thirty minutes is well past the limit, so it is the open ad, not the length of the absence,
  // that stops this show.
  scene.AwayFor(30);
  scene.harness.RunSeconds(2);
  EXPECT_EQ(scene.network.shown.size(), 1u) << "a show request while it is up shows nothing";
  EXPECT_TRUE(scene.harness.log().Contains("AdOpenManager Show, isShowingAd:True"));

  scene.network.Close(open);
  scene.harness.RunFrame();
  EXPECT_FALSE(AdSdk::Instance()->IsFullScreenAdShowing());
  // Closing starts a new load with a new handle, which is why the event list below ends with a
  // second Request.
  EXPECT_NE(scene.network.Latest(AdFormat::AppOpen), open) << "the next one is loaded";
  EXPECT_EQ(events.names, (std::vector<std::string>{"ADOpen:Request:admob", "ADOpen:Loaded:admob", "ADOpen:Open:admob",
                                                    "ADOpen:Request:admob"}));
}

// The callback is asked at two points, before the break comes up and again before the ad replaces
// it, so a card can hold back either one.
TEST(AdOpenManager, TheBreakAndTheAdWaitForACardToSettle) {
  AppOpenScene scene;
  const engine::AdHandle open = scene.network.Latest(AdFormat::AppOpen);
  ASSERT_NE(open, 0);
  scene.network.Fill(open);
  scene.harness.RunFrame();
  bool cardMoving = true;
  AdSdk::Instance()->canOpenFullScreenCallback = [&] { return !cardMoving; };

  scene.AwayFor(10);
  // Three seconds would cover the break and the ad if the moving card did not hold them.
  scene.harness.RunSeconds(3);
  engine::Node* overlay = scene.layer->Find("QBAdBreak");
  // The overlay may not have been created yet, so a missing node passes as well as an inactive
  // one.
  EXPECT_TRUE(!overlay || !overlay->activeSelf()) << "no break over a moving card";
  EXPECT_TRUE(scene.network.shown.empty());

  cardMoving = false;
  scene.harness.RunFrame();
  overlay = scene.layer->Find("QBAdBreak");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeSelf());
  // A drag begun under the break holds the ad back until the card is down.
  cardMoving = true;
  scene.harness.RunSeconds(2);
  EXPECT_TRUE(scene.network.shown.empty());
  cardMoving = false;
  // The break's second ran out during the two seconds above, so the ad shows on the first frame
  // after the card is down.
  scene.harness.RunFrame();
  EXPECT_EQ(scene.network.shown, std::vector<engine::AdHandle>{open});
  EXPECT_FALSE(overlay->activeSelf());
}

// The openad_id value here has no admob entry, so the load attempt made during start-up stops at
// the empty unit id. The long absence then shows that returning does not bring an ad either.
TEST(AdOpenManager, WithoutAUnitNoAppOpenAdIsEverLoaded) {
  AppOpenScene scene("adbreak=1");
  EXPECT_EQ(scene.network.LoadsOf(AdFormat::AppOpen), 0);
  EXPECT_TRUE(scene.harness.log().Contains("AdOpenManager Load Ad Error! adUnitId is empty!"));
  scene.AwayFor(30);
  scene.harness.RunSeconds(2);
  EXPECT_TRUE(scene.network.shown.empty());
}

}  // namespace
