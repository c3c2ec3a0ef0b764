// The local test network on a headless scene: what it answers, from which thread, and what its
// views let the player do.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/TestAdNetwork.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace {

using engine::AdFormat;
using engine::AdHandle;

// What one ad reported, in order, and whether any of it came on the main thread.
class Recorder {
 public:
  // The callbacks capture a bare pointer to this recorder, so it has to stay at the same address
  // until the network has delivered its last event to it. The numbers in the failure texts come
  // from the error's code, which lets a test tell failures apart by comparing strings.
  engine::AdListener Listener() {
    engine::AdListener l;
    l.loaded = [this] { Note("loaded"); };
    l.failedToLoad = [this](const engine::AdError& e) { Note("failed " + std::to_string(e.code) + " " + e.message); };
    l.opened = [this] { Note("opened"); };
    l.failedToShow = [this](const engine::AdError& e) { Note("show failed " + e.message); };
    l.rewarded = [this] { Note("rewarded"); };
    l.closed = [this] { Note("closed"); };
    return l;
  }
  // Hands out a copy taken under the lock, because the network's worker may append an event while
  // the test is still comparing.
  std::vector<std::string> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  bool OnMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return onMain_;
  }

 private:
  // Runs on whichever thread the network calls from, hence the lock. The main-thread flag is
  // sticky: one event on the main thread sets it for good, whatever comes later.
  void Note(std::string what) {
    std::lock_guard<std::mutex> lock(mutex_);
    onMain_ = onMain_ || std::this_thread::get_id() == main_;
    events_.push_back(std::move(what));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  bool onMain_ = false;
  // Taken from the thread that constructs the recorder, so a recorder must be made on the test's
  // own thread for OnMainThread to mean anything.
  std::thread::id main_ = std::this_thread::get_id();
};

class TestAdNetworkTest : public ::testing::Test {
 protected:
  // Loads answer at once unless the settings say otherwise.
  void Make(engine::TestAdNetworkSettings settings, double loadDelaySeconds = 0) {
    // The argument overwrites any delay already in the settings, so a test that wants slow loads
    // has to pass it here.
    settings.loadDelaySeconds = loadDelaySeconds;
    network = std::make_unique<engine::TestAdNetwork>(settings);
    layer = driver.ui().CreateCanvas("CanvasAd", 30);
    network->SetViewLayer(layer);
  }
  // Waits (frames and a little real time) until the recorder holds count events.
  bool WaitFor(const Recorder& recorder, size_t count) {
    // Gives up after 2000 rounds, which is at least two seconds of real time. The sleep gives the
    // worker thread time to answer, and the frames keep the scene running meanwhile. The count is
    // a minimum, so tests compare the full event list afterwards to catch extra events.
    for (int i = 0; i < 2000; ++i) {
      if (recorder.Events().size() >= count) return true;
      harness.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // A missing node or one without a text gives "(none)", so a wrong path shows up as a readable
  // mismatch instead of a null access.
  std::string TextAt(const std::string& path) {
    engine::Node* node = harness.Find(path);
    engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(none)";
  }

  engine::testing::Harness harness;
  engine::testing::UiDriver driver{harness};
  engine::Node* layer = nullptr;
  std::unique_ptr<engine::TestAdNetwork> network;  // goes before the scene, taking its views
};

TEST_F(TestAdNetworkTest, LoadsAnswerFromTheWorkerThreadWithFillOrTheFailureCodesInTurn) {
  engine::TestAdNetworkSettings settings;
  // The general rate of 0 makes loads fail, while the banner's own rate of 1 takes precedence over
  // it. One network can thus show both outcomes without chance playing a part.
  settings.fillRate = 0;
  settings.fillByFormat[AdFormat::Banner] = 1;
  // Used in order: the first failing load reports the network error (2), the next one no fill (3).
  // The request with an empty unit is refused with code 1, which is not in this list.
  settings.failureCodes = {engine::TestAdNetworkSettings::kNetworkError, engine::TestAdNetworkSettings::kNoFill};
  Make(settings);
  Recorder banner, first, second, noUnit;
  const AdHandle bannerAd = network->Load({AdFormat::Banner, "b"}, banner.Listener());
  network->Load({AdFormat::Interstitial, "f"}, first.Listener());
  network->Load({AdFormat::RewardedVideo, "v"}, second.Listener());
  network->Load({AdFormat::Interstitial, ""}, noUnit.Listener());
  ASSERT_TRUE(WaitFor(banner, 1) && WaitFor(first, 1) && WaitFor(second, 1) && WaitFor(noUnit, 1));
  EXPECT_EQ(banner.Events(), std::vector<std::string>{"loaded"});
  EXPECT_EQ(first.Events(), std::vector<std::string>{"failed 2 Network error"});
  EXPECT_EQ(second.Events(), std::vector<std::string>{"failed 3 No fill"});
  EXPECT_EQ(noUnit.Events(), std::vector<std::string>{"failed 1 Invalid request"});
  // The recorder of the empty unit is left out, so nothing is claimed here about the thread its
  // refusal comes on.
  EXPECT_FALSE(banner.OnMainThread() || first.OnMainThread() || second.OnMainThread());
  EXPECT_TRUE(network->IsLoaded(bannerAd));
}

// The worker waits for the earliest load while the main thread keeps asking for more (the game
// requests every format of every adapter at once): each one is answered.
TEST_F(TestAdNetworkTest, LoadsAskedForWhileTheWorkerWaitsAreAllAnswered) {
  // The 50 ms delay is long against the 5 ms sleep below, so the other 63 requests arrive while
  // the first is still pending.
  Make(engine::TestAdNetworkSettings{}, 0.05);
  // Sized once and not grown afterwards, because the listeners point into the elements.
  std::vector<Recorder> recorders(64);
  network->Load({AdFormat::Banner, "first"}, recorders[0].Listener());
  std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker is waiting for it now
  for (size_t i = 1; i < recorders.size(); ++i)
    network->Load({AdFormat::Interstitial, "more"}, recorders[i].Listener());
  for (const Recorder& recorder : recorders) {
    ASSERT_TRUE(WaitFor(recorder, 1));
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"loaded"});
  }
}

TEST_F(TestAdNetworkTest, AnInterstitialIsLabelledCountsDownAndClosesOnlyAfterTheCountdown) {
  engine::TestAdNetworkSettings settings;
  settings.interstitialSeconds = 2;
  Make(settings);
  Recorder recorder;
  const AdHandle ad = network->Load({AdFormat::Interstitial, "unit-f"}, recorder.Listener());
  ASSERT_TRUE(WaitFor(recorder, 1));
  network->Show(ad);
  // Looked at straight after Show, before any frame has run, so the button may not appear even for
  // a moment. The same check is repeated once the ad has reported that it opened.
  EXPECT_FALSE(harness.Find("CanvasAd/TestAd/Close")->activeSelf()) << "no closing before the countdown";
  ASSERT_TRUE(WaitFor(recorder, 2));
  harness.RunFrame();
  EXPECT_EQ(TextAt("CanvasAd/TestAd/Badge/Label"), "TEST AD");
  EXPECT_EQ(TextAt("CanvasAd/TestAd/Title"), "Test interstitial");
  EXPECT_EQ(TextAt("CanvasAd/TestAd/Countdown"), "Close in 2 s");
  EXPECT_FALSE(harness.Find("CanvasAd/TestAd/Close")->activeSelf()) << "no closing before the countdown";
  EXPECT_FALSE(network->IsLoaded(ad)) << "a shown ad is used up";

  // Runs the whole two seconds of the countdown. The frames already spent waiting only add to
  // that, so the button must be there by now.
  harness.RunSeconds(2);
  ASSERT_TRUE(harness.Find("CanvasAd/TestAd/Close")->activeSelf());
  ASSERT_TRUE(driver.Tap("CanvasAd/TestAd/Close"));
  ASSERT_TRUE(WaitFor(recorder, 3));
  // The closed event can arrive before the view has left the scene; one more frame lets the
  // removal finish before the lookup below.
  harness.RunFrame();
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(harness.Find("CanvasAd/TestAd"), nullptr);
}

// As on a phone, the back key goes to the ad on top, never to the game below it: it closes the ad
// once the ad may be closed, and does nothing before.
TEST_F(TestAdNetworkTest, TheBackKeyIsTheAdsWhileItShows) {
  engine::TestAdNetworkSettings settings;
  settings.interstitialSeconds = 2;
  Make(settings);
  int gameBackKeys = 0;
  // Stands in for the game's own handler: a count above zero while the ad is up would mean the key
  // leaked through to the game.
  harness.engine().onBackKey.Add([&] { ++gameBackKeys; });
  Recorder recorder;
  const AdHandle ad = network->Load({AdFormat::Interstitial, "unit-f"}, recorder.Listener());
  ASSERT_TRUE(WaitFor(recorder, 1));
  network->Show(ad);
  ASSERT_TRUE(WaitFor(recorder, 2));
  harness.RunFrame();
  driver.Back();
  harness.RunFrame();
  EXPECT_NE(harness.Find("CanvasAd/TestAd"), nullptr) << "not closable yet";
  EXPECT_EQ(gameBackKeys, 0);

  harness.RunSeconds(2);
  driver.Back();
  ASSERT_TRUE(WaitFor(recorder, 3));
  harness.RunFrame();
  EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(harness.Find("CanvasAd/TestAd"), nullptr);
  EXPECT_EQ(gameBackKeys, 0);
  // The ad gone, the key is the game's again.
  driver.Back();
  EXPECT_EQ(gameBackKeys, 1);
}

// Plays the same three-second video twice, left after 1 s and after 3.5 s. The extra half second
// in the second case puts the end of the video clearly before the tap, so the reward must come
// ahead of the closing.
TEST_F(TestAdNetworkTest, ARewardedAdPaysOnlyWhenItRanToTheEnd) {
  struct Case {
    const char* what;
    float watched;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"closed early", 1, {"loaded", "opened", "closed"}},
      {"watched to the end", 3.5f, {"loaded", "opened", "rewarded", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::TestAdNetworkSettings settings;
    settings.videoSeconds = 3;
    Make(settings);
    Recorder recorder;
    const AdHandle ad = network->Load({AdFormat::RewardedVideo, "v"}, recorder.Listener());
    ASSERT_TRUE(WaitFor(recorder, 1));
    network->Show(ad);
    ASSERT_TRUE(WaitFor(recorder, 2));
    EXPECT_TRUE(harness.Find("CanvasAd/TestAd/Close")->activeSelf()) << "a video can be left at any time";
    harness.RunSeconds(c.watched);
    ASSERT_TRUE(driver.Tap("CanvasAd/TestAd/Close"));
    ASSERT_TRUE(WaitFor(recorder, c.events.size()));
    // The wait above ends as soon as the expected number of events is in. This pause gives a wrong
    // extra one, such as a reward after closing early, time to arrive and break the comparison.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(recorder.Events(), c.events);
    // The network goes first, while its layer and this round's recorder still exist. The layer is
    // then destroyed and a frame run, so that the next round's Make starts with a single CanvasAd
    // for the path lookups.
    network.reset();
    layer->Destroy();
    harness.RunFrame();
  }
}

TEST_F(TestAdNetworkTest, ABannerShowsInItsSlotHidesAndShowsItsSound) {
  Make({});
  Recorder recorder;
  const AdHandle ad = network->Load({AdFormat::Banner, "b"}, recorder.Listener());
  ASSERT_TRUE(WaitFor(recorder, 1));
  network->Show(ad);
  harness.RunFrame();
  // The pointer is kept through Hide and Show below, which checks that hiding switches this same
  // node off and on rather than building a new one.
  engine::Node* banner = harness.Find("CanvasAd/TestAdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(TextAt("CanvasAd/TestAdBanner/Sound"), "Sound 100%");
  // No frame runs between a sound call and its check: the label has to follow at once. Muting
  // replaces the percentage, so 0.8 reads as 80% and then as off.
  network->SetAppVolume(0.8f);
  EXPECT_EQ(TextAt("CanvasAd/TestAdBanner/Sound"), "Sound 80%");
  network->SetAppMuted(true);
  EXPECT_EQ(TextAt("CanvasAd/TestAdBanner/Sound"), "Sound off");
  network->Hide(ad);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(network->IsLoaded(ad)) << "a hidden banner stays loaded";
  network->Show(ad);
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(TestAdNetworkTest, NothingIsDeliveredForADestroyedAdAndAnUnloadedShowFails) {
  // The 0.2 s delay leaves room to destroy one ad and show the other before either load is
  // answered.
  Make({}, /*loadDelaySeconds=*/0.2);
  Recorder gone, early;
  const AdHandle destroyed = network->Load({AdFormat::Interstitial, "f"}, gone.Listener());
  network->Destroy(destroyed);
  const AdHandle notReady = network->Load({AdFormat::Interstitial, "f"}, early.Listener());
  network->Show(notReady);  // before its answer
  // The second event comes after the failed show. By then the destroyed ad, requested earlier with
  // the same delay, is past its time too, so its empty list is a real result and not just an early
  // look.
  ASSERT_TRUE(WaitFor(early, 2));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(gone.Events().empty());
  EXPECT_EQ(early.Events().front(), "show failed The ad is not ready");
}

}  // namespace
