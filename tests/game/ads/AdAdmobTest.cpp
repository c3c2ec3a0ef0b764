// The network adapters on the scripted network: what they request, how they retry, and how a
// rewarded video's notifications become the orchestrator's events.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ads/FakeAdNetworkClient.h"
#include "engine/services/Services.h"
#include "game/ads/AdAdmob.h"
#include "game/ads/AdLogicManager.h"
#include "game/foundation/Messenger.h"
#include "tests/game/ads/FakeAd.h"

namespace {

using ads_test::AdSdkScene;
using engine::AdFormat;
using E = AdBase::AdEvent;

// The scripted network installed for one scene, which it outlives.
class NetworkScene {
 public:
  // Copies the current services and replaces just the ad client, so the others stay as they were.
  // Doing it in the constructor puts the scripted network in place before Start creates the
  // adapters.
  explicit NetworkScene(AdSdkScene::Values values) : scene(std::move(values)) {
    engine::Services services = engine::Services::Current();
    services.ads = &network;
    engine::Services::Install(services);
  }
  // Listeners added by a test capture its locals by reference, so they are dropped before the next
  // scene can send to them.
  ~NetworkScene() { Messenger::Cleanup(); }

  // The orchestrator on the real adapter factory.
  AdSdk& Start() {
    return scene.StartWith([](const std::string& name) { return AdLogicManager::Instance()->OnCreateAdItem(name); });
  }
  // Neither the lookup nor the cast is checked, so the name must be a configured provider whose
  // adapter is an AdAdmob.
  AdAdmob& Admob(const std::string& name) { return *static_cast<AdAdmob*>(AdSdk::Instance()->FindAd(name)); }

  // Members are destroyed in reverse order, so declaring the network first is what lets it outlive
  // the scene.
  engine::FakeAdNetworkClient network;
  AdSdkScene scene;
};

TEST(AdAdmob, RequestsOnlyTheFormatsWithAnIdAndAPriority) {
  // The banner has both a unit id and a priority. The interstitial has an id but no priority, and
  // "nosuch" has no adapter.
  NetworkScene s({{"ad_provider", "admob=1;nosuch=1"},
                  {"ad_opts", "banner_on=1;full_on=1"},
                  {"admob_ids", "admob_b=unit-b;admob_f=unit-f;app_key=key-1"},
                  {"banner_opts", "admob_b=1"}});
  AdSdk& sdk = s.Start();
  EXPECT_EQ(sdk.AdList().size(), 1u) << "an unknown provider is left out";
  ASSERT_EQ(s.network.loads.size(), 1u);
  EXPECT_EQ(s.network.loads[0].request.format, AdFormat::Banner);
  EXPECT_EQ(s.network.loads[0].request.unitId, "unit-b");
  EXPECT_EQ(s.Admob("admob").appKey, "key-1");
  EXPECT_EQ(s.network.LoadsOf(AdFormat::Interstitial), 0) << "no \"full_opts\": interstitial priority 0";
}

TEST(AdAdmob, FailedLoadsAreRetriedAtTheIntervalUntilTheRetriesRunOut) {
  NetworkScene s({{"ad_provider", "admob=1"},
                  {"ad_opts", "rewardedvideo_on=1;retry_times=2;retry_interval=10"},
                  {"admob_ids", "admob_v=unit-v"},
                  {"video_opts", "admob_v=1"}});
  s.Start();
  engine::testing::Harness& harness = s.scene.harness;
  // The frame after the failure belongs to the helper, so the interval is counted from the end of
  // that frame.
  auto failLatest = [&] {
    s.network.Fail(s.network.Latest(AdFormat::RewardedVideo), 3);
    harness.RunFrame();
  };
  failLatest();
  // At 60 frames a second the 10 second interval is 600 frames: after 599 there is still one load,
  // and the next frame brings the second.
  harness.RunFrames(10 * 60 - 1);
  EXPECT_EQ(s.network.LoadsOf(AdFormat::RewardedVideo), 1) << "one frame before the interval";
  harness.RunFrame();
  EXPECT_EQ(s.network.LoadsOf(AdFormat::RewardedVideo), 2) << "first retry";
  failLatest();
  harness.RunSeconds(10);
  EXPECT_EQ(s.network.LoadsOf(AdFormat::RewardedVideo), 3) << "second retry";
  failLatest();
  harness.RunSeconds(30);
  // One first load plus retry_times=2 makes three, and three more intervals add nothing.
  EXPECT_EQ(s.network.LoadsOf(AdFormat::RewardedVideo), 3) << "the retries ran out";

  // A new request starts over, and a success clears the count.
  s.Admob("admob").RequestVideo();
  s.network.Fill(s.network.Latest(AdFormat::RewardedVideo));
  EXPECT_EQ(s.Admob("admob").rewardVideoRetry, 0);
}

TEST(AdAdmob, ARewardedVideoReportsFinishedOnlyWithTheRewardAndPaysOnce) {
  struct Case {
    const char* what;
    bool reward;
    bool showFails;
    // Holds just the events between the opening and the next request, which the loop adds itself.
    std::vector<E> events;  // after the opening
    std::vector<bool> results;
  };
  const Case cases[] = {
      {"reward then close", true, false, {E::rewardvideo_finished, E::rewardvideo_closed}, {true}},
      {"closed without the reward", false, false, {E::rewardvideo_closed}, {false}},
      {"failed to show", false, true, {E::rewardvideo_failed}, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetworkScene s({{"ad_provider", "admob=1"},
                    {"ad_opts", "rewardedvideo_on=1"},
                    {"admob_ids", "admob_v=unit-v"},
                    {"video_opts", "admob_v=1"}});
    AdSdk& sdk = s.Start();
    const engine::AdHandle video = s.network.Latest(AdFormat::RewardedVideo);
    s.network.Fill(video);
    s.scene.harness.RunFrame();
    ASSERT_TRUE(sdk.IsVideoReady());
    std::vector<E> events;
    // The listener is added after the video has loaded, so the events of the loading are not in
    // the list.
    Messenger::AddListener<AdBase*, AdBase::AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT,
                                                     [&](AdBase*, AdBase::AdEvent e) { events.push_back(e); });
    std::vector<bool> results;
    sdk.ShowRewardedVideo([&](bool r) { results.push_back(r); });
    ASSERT_EQ(s.network.shown, std::vector<engine::AdHandle>{video});
    // The network's notifications come from its own thread.
    std::thread network([&] {
      if (c.showFails) {
        s.network.FailToShow(video);
        // A video that failed to show was never opened, so it sends no opening, reward or close.
        return;
      }
      s.network.Open(video);
      if (c.reward) s.network.Reward(video);
      s.network.Close(video);
    });
    // Joining first means every notification has been sent before the frames below run, which
    // keeps the outcome independent of thread timing.
    network.join();
    s.scene.harness.RunFrames(3);
    // For the first case this gives opened, finished, closed, request; for the failed one just
    // failed, request.
    std::vector<E> expected = c.showFails ? std::vector<E>{} : std::vector<E>{E::rewardvideo_opened};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.push_back(E::rewardvideo_request);  // the next video is asked for at once
    EXPECT_EQ(events, expected);
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(results, c.results);
  }
}

TEST(AdAdmob, MuteWaitsForTheClientAndTheMediationAdapterStartsTheLoads) {
  NetworkScene s({{"adm_provider", "admobm=1"},
                  {"ad_opts", "full_on=1;mediation=1"},
                  {"admobm_ids", "admobm_f=unit-f"},
                  {"full_opts", "admobm_f=1"}});
  AdSdk& sdk = s.Start();
  // The request to mute has to be remembered, since the client can't take it until its
  // initialisation is finished.
  sdk.SetMute();
  EXPECT_FALSE(s.network.muted) << "the client is not initialised yet";
  EXPECT_EQ(s.network.loads.size(), 0u);
  s.network.FinishInit({{"network-a", true}, {"network-b", false}});
  // Muting is expected straight from FinishInit, before another frame runs; the load is checked
  // after one frame.
  EXPECT_TRUE(s.network.muted);
  s.scene.harness.RunFrame();
  EXPECT_EQ(s.network.LoadsOf(AdFormat::Interstitial), 1);
  // One adapter that isn't ready is logged but doesn't hold back the load checked above.
  EXPECT_TRUE(s.scene.harness.log().Contains("Init...AdSdk Adapter: network-b not ready."));
}

}  // namespace
