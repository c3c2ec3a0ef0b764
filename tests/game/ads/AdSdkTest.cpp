// The orchestrator on fake adapters: which adapter shows, the show rules, the event queue and
// the results of rewarded ads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Node.h"
#include "game/ads/AdSdk.h"
#include "game/ads/RateController.h"
#include "game/foundation/Messenger.h"
#include "tests/game/ads/FakeAd.h"

namespace {

using ads_test::AdSdkScene;
using ads_test::FakeAd;
using E = AdBase::AdEvent;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because it would match at each position
// and the loop would not end. Example: "a_v=3;b_v=1" with "_v=" to "_rf=" gives "a_rf=3;b_rf=1".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Every format on for two adapters, with the given priorities and extra keys.
AdSdkScene::Values TwoAdapters(const std::string& full, const std::string& video, AdSdkScene::Values extra = {}) {
  AdSdkScene::Values values{{"ad_provider", "a=1;b=1"},
                            {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1"},
                            {"full_opts_extra", "times=1"},
                            {"banner_opts", "a_b=1;b_b=1"},
                            {"full_opts", full},
                            {"video_opts", video},
                            {"rfull_opts", Replace(video, "_v=", "_rf=")}};
  // An extra key replaces the whole default string; the two are not merged. A test that passes
  // full_opts_extra therefore loses "times=1" unless it repeats it.
  for (auto& [key, value] : extra) values[key] = value;
  return values;
}

class AdSdkTest : public ::testing::Test {
 protected:
  // This runs after the test's locals are gone and drops the listeners that captured them. It runs
  // once per test, so tests that build several scenes in a loop also clean up after each one.
  void TearDown() override { Messenger::Cleanup(); }
};

// With priorities 3 and 1 the running totals are 3 and 4. For r = 2 the first total above r is 3,
// so a wins; for r = 3 the total 3 is not above r and 4 is, so b wins. An adapter without a
// priority adds nothing: the totals are 0 and 2, and r = 0 goes to b.
TEST_F(AdSdkTest, WeightedDrawPicksByRunningTotals) {
  struct Case {
    const char* what;
    const char* full;
    const char* video;
    int r;
    const char* interstitial;  // expected winner, "" for none
    const char* rewarded;
  };
  const Case cases[] = {
      // Each adapter wins as many draws as its priority: the first running total above r.
      {"equal, r 0", "a_f=1;b_f=1", "a_v=1;b_v=1", 0, "a", "a"},
      {"equal, r 1", "a_f=1;b_f=1", "a_v=1;b_v=1", 1, "b", "b"},
      {"3 and 1, r 2", "a_f=3;b_f=1", "a_v=3;b_v=1", 2, "a", "a"},
      {"3 and 1, r 3", "a_f=3;b_f=1", "a_v=3;b_v=1", 3, "b", "b"},
      {"a has no priority", "b_f=2", "b_v=2", 0, "b", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdSdkScene scene(TwoAdapters(c.full, c.video));
    AdSdk& sdk = scene.Start();
    for (const char* name : {"a", "b"}) {
      scene.Ad(name).interstitial = scene.Ad(name).video = scene.Ad(name).rvInti = true;
    }
    // The random source is fixed at r, so the three draws below all use the same number.
    scene.random.value = c.r;
    AdBase* inti = sdk.GetShowInterstitialItem({});
    EXPECT_EQ(inti ? inti->ToString() : "", c.interstitial);
    AdBase* video = sdk.GetShowRewardVideo();
    // A loaded video with priority 0 still counts as loaded but never wins the draw.
    EXPECT_EQ(video ? video->ToString() : "", c.rewarded);
    // This draw reads rfull_opts, which TwoAdapters derives from the video string, so the expected
    // winner is the same as for videos.
    AdBase* rv = sdk.GetShowRewardInterstitial();
    EXPECT_EQ(rv ? rv->ToString() : "", c.rewarded);
    Messenger::Cleanup();
  }
}

// Exclusion and loading are settled before priority counts: a has 5 against 1 and still loses to b
// once it is excluded. With no candidate left the answer is null.
TEST_F(AdSdkTest, InterstitialChoiceSkipsExcludedAndUnloadedAdapters) {
  AdSdkScene scene(TwoAdapters("a_f=5;b_f=1", "a_v=1"));
  AdSdk& sdk = scene.Start();
  scene.Ad("a").interstitial = true;
  EXPECT_EQ(sdk.GetShowInterstitialItem({"a"}), nullptr) << "the only loaded one is excluded";
  scene.Ad("b").interstitial = true;
  EXPECT_EQ(sdk.GetShowInterstitialItem({"a"}), &scene.Ad("b"));
  scene.Ad("a").interstitial = scene.Ad("b").interstitial = false;
  EXPECT_EQ(sdk.GetShowInterstitialItem({}), nullptr);
}

// Follows one banner through four changes: a shows first, b loads with the same priority and is
// ignored, b takes over when a is switched off, and a close brings b back after it was hidden. The
// show and hide counts are totals over the whole test.
TEST_F(AdSdkTest, BannerGoesToTheHighestPriorityAndAnEqualOneDoesNotReplaceIt) {
  AdSdkScene scene(TwoAdapters("", "", {{"banner_opts", "a_b=2;b_b=2"}}));
  AdSdk& sdk = scene.Start();
  std::vector<bool> states;
  sdk.bannerStateCallback = [&](bool shown) { states.push_back(shown); };

  // The flag makes the adapter answer that a banner is there, and the reported event makes the
  // orchestrator look again. The event is queued, so it takes a frame to act.
  scene.Ad("a").banner = true;
  scene.Ad("a").Report(E::banner_loaded);
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("a").bannerShows, 1);
  EXPECT_EQ(states, std::vector<bool>{true}) << "the strip behind the banner follows it";

  scene.Ad("b").banner = true;
  scene.Ad("b").Report(E::banner_loaded);
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("b").bannerShows, 0) << "same priority, walked later: a stays";
  EXPECT_EQ(scene.Ad("a").bannerHides, 0);

  sdk.SetAdItemActive("a", false);  // a's priority drops to 0
  // Called directly, the choice is made at once without a frame: b's 2 now beats a's 0, so b is
  // shown and a hidden.
  sdk.ShowBanner();
  EXPECT_EQ(scene.Ad("b").bannerShows, 1);
  EXPECT_EQ(scene.Ad("a").bannerHides, 1);

  sdk.HideBanner();
  EXPECT_EQ(states.back(), false);
  EXPECT_EQ(scene.Ad("b").bannerHides, 1);
  scene.Ad("b").Report(E::interstitial_closed);
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("b").bannerShows, 2) << "banners show by themselves after a close";
}

// The same loaded event that shows a banner by itself in the automatic setting has no effect here,
// while the explicit request works at once.
TEST_F(AdSdkTest, BannerStaysOffWithoutAutoShowUntilAsked) {
  AdSdkScene scene(TwoAdapters("", ""));
  AdSdk& sdk = scene.Start(/*autoShowBanner=*/false);
  scene.Ad("a").banner = true;
  scene.Ad("a").Report(E::banner_loaded);
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("a").bannerShows, 0);
  sdk.ShowBanner();
  EXPECT_EQ(scene.Ad("a").bannerShows, 1);
}

// A request passes when the game count is a multiple of the interval: with 3, counts 3, 6 and 9
// pass while 4 and 5 do not. An interval of 0 turns the mode off, even for count 0, and 1 lets
// each game through.
TEST_F(AdSdkTest, TimesModeShowsOnEveryIntervalthGame) {
  struct Case {
    int interval;
    std::vector<int> times;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {3, {3, 4, 5, 6, 9}, {true, false, false, true, true}},
      {0, {0, 1, 3}, {false, false, false}},
      {1, {1, 2}, {true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("show_interval " + std::to_string(c.interval));
    AdSdkScene scene(TwoAdapters("a_f=1", "", {{"full_opts_extra", "times=" + std::to_string(c.interval)}}));
    AdSdk& sdk = scene.Start();
    scene.Ad("a").interstitial = true;
    std::vector<bool> shown;
    // The result says that the request was accepted, not that the ad is already up. No frame runs
    // here, so nothing is checked about the showing itself.
    for (int t : c.times) shown.push_back(sdk.ShowSmartInterstitial(t));
    EXPECT_EQ(shown, c.shown);
    Messenger::Cleanup();
  }
}

// On the test's clock the first request fails at 0 seconds, the next is accepted at 30, one at 89
// is refused after 59 seconds, and one at 90 is accepted, since exactly the 60 seconds of cd have
// passed. The game count passed in plays no part in this mode.
TEST_F(AdSdkTest, CoolDownModePassesTheFirstRequestThenWaitsForTheCoolDown) {
  AdSdkScene scene(TwoAdapters("a_f=1", "", {{"full_opts_extra", "full_mode=1;cd=60"}}));
  AdSdk& sdk = scene.Start();
  int noFill = 0;
  Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, [&](AdSdkError e) {
    if (e == AdSdkError::interstitial_show_nofill) ++noFill;
  });

  EXPECT_FALSE(sdk.ShowSmartInterstitial(1)) << "nothing loaded";
  EXPECT_EQ(noFill, 1);
  // Thirty seconds is less than the cool-down of 60, so the next request would be refused if the
  // failed one had started it.
  scene.harness.clock().Advance(30);
  scene.Ad("a").interstitial = true;
  EXPECT_TRUE(sdk.ShowSmartInterstitial(1)) << "a failed request did not start the cool-down";
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("a").interstitialShows, 1);

  scene.harness.clock().Advance(59);
  EXPECT_FALSE(sdk.ShowSmartInterstitial(2));
  // One more second is enough, which also shows that the refused request did not restart the
  // cool-down.
  scene.harness.clock().Advance(1);
  EXPECT_TRUE(sdk.ShowSmartInterstitial(3));
}

// With ad_after_rate=1, banners and interstitials are held back although both are loaded. Setting
// the rating lifts this straight away, with no new start of the orchestrator.
TEST_F(AdSdkTest, AdsAfterRatingWaitForTheRating) {
  AdSdkScene scene(TwoAdapters("a_f=1", "a_v=1", {{"app_opts", "ad_after_rate=1"}}));
  AdSdk& sdk = scene.Start();
  FakeAd& a = scene.Ad("a");
  a.banner = a.interstitial = a.video = true;
  sdk.ShowBanner();
  EXPECT_FALSE(sdk.ShowInterstitial());
  EXPECT_EQ(a.bannerShows, 0);
  EXPECT_TRUE(sdk.IsVideoReady()) << "rewarded videos are the player's choice and do not wait";

  RateController::Instance()->SetRated(true);
  sdk.ShowBanner();
  EXPECT_TRUE(sdk.ShowInterstitial());
  EXPECT_EQ(a.bannerShows, 1);
}

// The values have priorities but no ad_opts, so the format switches stay off. The adapter is
// marked as loaded in each format, so the refusals below come from the switches and not from
// missing ads.
TEST_F(AdSdkTest, FormatSwitchesOffMeanNothingShows) {
  AdSdkScene scene({{"ad_provider", "a=1"},
                    {"full_opts", "a_f=1"},
                    {"video_opts", "a_v=1"},
                    {"banner_opts", "a_b=1"},
                    {"full_opts_extra", "times=1"}});
  AdSdk& sdk = scene.Start();
  FakeAd& a = scene.Ad("a");
  a.banner = a.interstitial = a.video = a.rvInti = true;
  EXPECT_EQ(a.requests, 0) << "no format is requested while switched off";
  EXPECT_FALSE(sdk.ShowSmartInterstitial(1));
  EXPECT_FALSE(sdk.IsVideoReady());
  EXPECT_FALSE(sdk.IsRewardInterstitialReady());
  sdk.ShowBanner();
  EXPECT_EQ(a.bannerShows, 0);
  // Starts as true, so the check below passes only if the callback really ran with false, and did
  // so within the call, since no frame follows.
  bool result = true;
  sdk.ShowRewardInterstitial([&](bool r) { result = r; });
  EXPECT_FALSE(result) << "a rewarded interstitial always answers";
}

// The drawn delay of 2 seconds is 120 frames. The overlay is absent after 119 and up after 120. It
// then stands for 60 frames, so the interstitial shows at frame 180 and not at 179.
TEST_F(AdSdkTest, PreShowDelayAndAdBreakOverlayComeBeforeTheInterstitial) {
  AdSdkScene scene(TwoAdapters("b_f=1", "", {{"full_opts_extra", "times=1;delay=3"}, {"ad_break", "b=1"}}));
  AdSdk& sdk = scene.Start();
  // Created inactive under the root, so the later checks can see the orchestrator both switch it
  // on and move it under the ad layer.
  engine::Node* overlay = scene.harness.root().AddChild("QBAdBreak", false);
  sdk.SetAdBreakItemCallback([overlay] { return overlay; });
  scene.Ad("b").interstitial = true;
  scene.random.value = 2;  // waits 2 of the possible 0..2 seconds

  ASSERT_TRUE(sdk.ShowInterstitial());
  scene.harness.RunFrames(60);
  EXPECT_FALSE(sdk.ShowInterstitial()) << "a second request inside the delay would show two in a row";
  scene.harness.RunFrames(60 - 1);
  EXPECT_FALSE(overlay->activeSelf()) << "one frame before the drawn delay";
  scene.harness.RunFrame();
  EXPECT_TRUE(overlay->activeSelf()) << "b matches the ad-break names";
  EXPECT_EQ(overlay->parent(), scene.layer);
  scene.harness.RunFrames(59);
  EXPECT_EQ(scene.Ad("b").interstitialShows, 0) << "the overlay stands for a second first";
  scene.harness.RunFrame();
  EXPECT_EQ(scene.Ad("b").interstitialShows, 1);
  EXPECT_FALSE(overlay->activeSelf());
  // Five more seconds give the request refused during the delay time to appear, had it been queued
  // rather than dropped.
  scene.harness.RunSeconds(5);
  EXPECT_EQ(scene.Ad("b").interstitialShows, 1);
}

// Interstitials and videos react differently to a blocked screen. An interstitial request is
// accepted and waits, first for the table and then for the open ad, while a rewarded video is
// refused and its callback gets false at once.
TEST_F(AdSdkTest, FullScreenAdsWaitForTheTableAndForEachOther) {
  AdSdkScene scene(TwoAdapters("a_f=1", "a_v=1"));
  AdSdk& sdk = scene.Start();
  FakeAd& a = scene.Ad("a");
  a.interstitial = a.video = true;
  bool tableBusy = true;
  sdk.canOpenFullScreenCallback = [&] { return !tableBusy; };

  ASSERT_TRUE(sdk.ShowInterstitial());
  scene.harness.RunFrames(30);
  EXPECT_EQ(a.interstitialShows, 0) << "a card is moving";
  tableBusy = false;
  scene.harness.RunFrame();
  EXPECT_EQ(a.interstitialShows, 1);

  a.Report(E::interstitial_opened);
  // The opened event is queued, so the orchestrator knows that an ad is up only after this frame.
  scene.harness.RunFrame();
  std::vector<bool> results;
  sdk.ShowRewardedVideo([&](bool r) { results.push_back(r); });
  EXPECT_EQ(a.videoShows, 0) << "no video over an open interstitial";
  EXPECT_EQ(results, std::vector<bool>{false}) << "and the caller hears that nothing is paid";
  ASSERT_TRUE(sdk.ShowInterstitial());
  scene.harness.RunFrames(5);
  EXPECT_EQ(a.interstitialShows, 1) << "the next interstitial waits for the open one";
  a.Report(E::interstitial_closed);
  scene.harness.RunFrames(2);
  EXPECT_EQ(a.interstitialShows, 2);
}

// The end is reported twice before one frame, so both events are handled together. The first uses
// up the callback and the second finds none, whether the ad closed or failed to show.
TEST_F(AdSdkTest, AfterCloseRunsOnceOnCloseOrShowFailure) {
  for (E end : {E::interstitial_closed, E::interstitial_show_failed}) {
    SCOPED_TRACE(AdBase::EventName(end));
    AdSdkScene scene(TwoAdapters("a_f=1", ""));
    AdSdk& sdk = scene.Start();
    scene.Ad("a").interstitial = true;
    int closes = 0;
    ASSERT_TRUE(sdk.ShowInterstitial({}, [&] { ++closes; }));
    scene.harness.RunFrame();
    scene.Ad("a").Report(end);
    scene.Ad("a").Report(end);
    scene.harness.RunFrame();
    EXPECT_EQ(closes, 1);
    Messenger::Cleanup();
  }
}

// The first event that decides the outcome uses up the callback. Finished pays true and the close
// after it adds no false; a close without finished pays false. In the last case the failure has
// already answered false, so the late finished event has no one waiting and goes out as the
// complete broadcast instead, hence the count of 1.
TEST_F(AdSdkTest, RewardedVideoResultIsDeliveredExactlyOnce) {
  struct Case {
    const char* what;
    std::vector<E> events;
    std::vector<bool> results;
    int completeBroadcasts;
  };
  const Case cases[] = {
      {"watched to the end", {E::rewardvideo_opened, E::rewardvideo_finished, E::rewardvideo_closed}, {true}, 0},
      {"closed early", {E::rewardvideo_opened, E::rewardvideo_closed}, {false}, 0},
      {"load failed while pending", {E::rewardvideo_failed, E::rewardvideo_finished}, {false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdSdkScene scene(TwoAdapters("", "a_v=1"));
    scene.Start();
    int completes = 0;
    Messenger::AddListener<>(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, [&] { ++completes; });
    scene.Ad("a").video = true;
    ASSERT_TRUE(RewardedVideo::Ready()) << "the orchestrator is the dialogs' video source";
    std::vector<bool> results;
    RewardedVideo::Current()->ShowRewardedVideo([&](bool r) { results.push_back(r); });
    // Checked before any frame: a video starts within the call, unlike an interstitial, which
    // waits for a frame.
    EXPECT_EQ(scene.Ad("a").videoShows, 1);
    // All events are queued before the one frame, so the result depends on their being handled in
    // the order reported.
    for (E e : c.events) scene.Ad("a").Report(e);
    scene.harness.RunFrame();
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(completes, c.completeBroadcasts);
    Messenger::Cleanup();
  }
}

// Differs from two other refusals: a video blocked by an open ad and a switched-off rewarded
// interstitial both answer false. With no video loaded the callback stays silent, and the caller
// learns of it only through the error event, so code waiting for an answer must check IsVideoReady
// first.
TEST_F(AdSdkTest, NoVideoLoadedMeansNoCallbackAndANoFillReport) {
  AdSdkScene scene(TwoAdapters("", "a_v=1"));
  AdSdk& sdk = scene.Start();
  std::vector<AdSdkError> errors;
  Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, [&](AdSdkError e) { errors.push_back(e); });
  bool called = false;
  EXPECT_FALSE(sdk.IsVideoReady());
  sdk.ShowRewardedVideo([&](bool) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(errors, std::vector<AdSdkError>{AdSdkError::rewardvideo_show_nofill});
}

TEST_F(AdSdkTest, EventsFromAnotherThreadReachListenersOnTheMainThreadInOrder) {
  AdSdkScene scene(TwoAdapters("", ""));
  scene.Start();
  // Handles what the start-up queued before the listener is added, so that seen holds nothing but
  // the events sent below.
  scene.harness.RunFrame();  // the start-up's own requests
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<std::string, E>> seen;
  bool offMain = false;
  Messenger::AddListener<AdBase*, AdBase::AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT, [&](AdBase* ad, AdBase::AdEvent e) {
    offMain |= std::this_thread::get_id() != mainThread;
    seen.emplace_back(ad->ToString(), e);
  });
  std::vector<std::pair<std::string, E>> sent;
  for (int i = 0; i < 200; ++i) {
    const bool first = i % 2 == 0;
    // Adapters alternate and the event values run from 0 to 29 and start again, so a swap of
    // neighbouring events would show up in the comparison.
    sent.emplace_back(first ? "a" : "b", static_cast<E>(i % 30));
  }
  std::thread network([&] {
    for (const auto& [name, event] : sent) scene.Ad(name).Report(event);
  });
  // Joining first means the main thread reads seen after all 200 reports are done, with no race on
  // the vector. The single frame after it must then deliver the whole queue.
  network.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs on the network's thread";
  scene.harness.RunFrame();
  EXPECT_FALSE(offMain);
  EXPECT_EQ(seen, sent);
}

// The absence needed comes from video_menu, in minutes, and the limit itself counts. The resume
// value picks the ad: 1 an interstitial, 2 a video with an interstitial in its place when none is
// loaded, 3 the app-open callback, 0 nothing. A busy table stops the video case without falling
// back to an interstitial.
TEST_F(AdSdkTest, ResumeAdNeedsTheConfiguredAbsence) {
  struct Case {
    const char* what;
    int resume;
    int minutesAway;
    bool videoLoaded;
    int interstitials, videos, appOpens;
    // The default lets the other rows leave the field out; just the two moving-card rows set it.
    bool cardMoving = false;  // the table stays busy for the whole case
  };
  const Case cases[] = {
      {"9 of 10 minutes", 1, 9, false, 0, 0, 0},
      {"exactly 10 minutes", 1, 10, false, 1, 0, 0},
      {"video wanted and ready", 2, 10, true, 0, 1, 0},
      {"video wanted, none ready", 2, 10, false, 1, 0, 0},
      {"app-open ad", 3, 30, false, 0, 0, 1},
      {"resume ads off", 0, 30, true, 0, 0, 0},
      {"interstitial over a moving card", 1, 10, false, 0, 0, 0, true},
      {"video over a moving card", 2, 10, true, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdSdkScene scene(TwoAdapters(
        "a_f=1", "a_v=1",
        {{"app_opts", "resume_ad=" + std::to_string(c.resume)}, {"full_opts_extra", "times=1;video_menu=10"}}));
    AdSdk& sdk = scene.Start();
    int appOpens = 0;
    sdk.adOpenShowCallback = [&] { ++appOpens; };
    scene.Ad("a").interstitial = true;
    scene.Ad("a").video = c.videoLoaded;
    sdk.canOpenFullScreenCallback = [&c] { return !c.cardMoving; };
    scene.harness.SetApplicationPaused(true);
    scene.harness.clock().Advance(c.minutesAway * 60);
    scene.harness.SetApplicationPaused(false);
    // The frames let an accepted interstitial come up, and in the cases that expect zero they give
    // a wrong one the chance to appear.
    scene.harness.RunFrames(5);
    EXPECT_EQ(scene.Ad("a").interstitialShows, c.interstitials);
    EXPECT_EQ(scene.Ad("a").videoShows, c.videos);
    EXPECT_EQ(appOpens, c.appOpens);
    Messenger::Cleanup();
  }
}

TEST_F(AdSdkTest, StartUpPathsDecideWhenLoadsStart) {
  {
    SCOPED_TRACE("skipped version");
    // The version is static and equals skip_version, so start-up stops before an adapter is made.
    // It is cleared below because it would otherwise outlast this scene.
    AdSdk::applicationVersion = "1.2.0";
    AdSdkScene scene(TwoAdapters("a_f=1", "", {{"ad_opts", "full_on=1;skip_version=1.2.0"}}));
    AdSdk& sdk = scene.Start();
    scene.harness.RunFrames(3);
    EXPECT_TRUE(scene.made.empty());
    EXPECT_FALSE(sdk.isAdInited());
    AdSdk::applicationVersion.clear();
    Messenger::Cleanup();
  }
  {
    SCOPED_TRACE("mediation");
    // On the mediation path the adapters come from adm_provider instead of ad_provider. Both are
    // created at once, but their loads wait until xm, the mediation adapter here, reports that it
    // is ready.
    AdSdkScene scene(
        {{"adm_provider", "a=1;xm=1"}, {"ad_opts", "full_on=1;mediation=1"}, {"full_opts", "a_f=1;xm_f=1"}});
    AdSdk& sdk = scene.Start();
    ASSERT_TRUE(sdk.isAdInited());
    EXPECT_EQ(scene.Ad("a").requests + scene.Ad("xm").requests, 0) << "loads wait for the mediation adapter";
    scene.Ad("a").Report(E::mediation_inited);
    scene.harness.RunFrame();
    EXPECT_EQ(scene.Ad("a").requests, 0) << "only the mediation adapter's word counts";
    scene.Ad("xm").Report(E::mediation_inited);
    // The second report is deliberate: each adapter must still have exactly one request
    // afterwards.
    scene.Ad("xm").Report(E::mediation_inited);
    scene.harness.RunFrame();
    EXPECT_EQ(scene.Ad("a").requests, 1);
    EXPECT_EQ(scene.Ad("xm").requests, 1) << "started once";
    Messenger::Cleanup();
  }
  {
    SCOPED_TRACE("plain path leaves mediation adapters out");
    AdSdkScene scene({{"ad_provider", "a=1;xm=1"}, {"ad_opts", "full_on=1"}, {"full_opts", "a_f=1;xm_f=1"}});
    AdSdk& sdk = scene.Start();
    // Both names are listed in ad_provider, but xm is a mediation adapter and gets no place in the
    // list while mediation is off.
    EXPECT_EQ(sdk.AdList().size(), 1u);
    EXPECT_EQ(scene.Ad("a").requests, 1) << "loads start at once";
  }
}

TEST_F(AdSdkTest, MuteReachesEveryAdapterAndTheMuteHookMutesBeforeLoads) {
  AdSdkScene scene(TwoAdapters("", ""));
  // The instance is fetched before Start so that the mute hook is already set when start-up asks
  // it. That accounts for the first mute; the explicit SetMute then brings both adapters to two.
  AdSdk& sdk = *AdSdk::Instance();
  sdk.adIsMuteCallback = [] { return true; };
  scene.Start();
  EXPECT_EQ(scene.Ad("a").mutes, 1);
  sdk.SetMute();
  EXPECT_EQ(scene.Ad("a").mutes, 2);
  EXPECT_EQ(scene.Ad("b").mutes, 2);
}

}  // namespace
