/*
 * Checks how AnalyticsManager passes game events on to a game-analytics service and a cloud
 * service, using fakes that record what they receive. Events go in through the manager's methods
 * or the static GameAnalytics calls, and the tests compare the records that come out. Services
 * arrive through Init, so the order of calls matters: static calls made earlier are held back,
 * while direct ones are dropped. The later tests cover what is kept in the prefs between runs, and
 * reports that are sent only once.
 */
#include "game/platform/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/services/CloudAnalytics.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/SingletonRegistry.h"
#include "game/platform/FirebaseAnalytics.h"
#include "game/platform/GaAnalytics.h"
#include "tests/support/Harness.h"

namespace {

using engine::AnalyticsRecord;
using Cloud = engine::FakeCloudAnalytics;
using Param = engine::CloudAnalytics::Parameter;

// The manager with both services, as the bootstrap builds it on a platform that passed its check.
struct Analytics {
  // Fetches the manager but doesn't initialise it, so a test can fill the prefs or send events
  // before calling Init. With cloudReady false the cloud service is still added, as one that
  // failed its check.
  explicit Analytics(bool cloudReady = true) {
    // The manager is a singleton. Resetting the registry at teardown gives the next Analytics,
    // often the next pass of a loop, a manager without the previous one's services.
    harness.AddTeardown([] { SingletonRegistry::ResetAll(); });
    manager = AnalyticsManager::Instance();
    services.push_back(std::make_unique<GaAnalytics>());
    services.push_back(std::make_unique<FirebaseAnalytics>(&cloud, cloudReady));
  }
  // Hands the services over to the manager, so it is meant to be called once per Analytics; the
  // test of a second Init builds its own list.
  void Init() { manager->Init(std::move(services)); }
  // Only the identifiers, in the order they were sent, so comparing the whole list also catches
  // extra or repeated events.
  std::vector<std::string> GaIds() {
    std::vector<std::string> ids;
    for (const AnalyticsRecord& r : harness.gameAnalytics().records) ids.push_back(r.id);
    return ids;
  }

  engine::testing::Harness harness;
  Cloud cloud;
  AnalyticsManager::Services services;
  // Not owned: it points to the singleton, which goes when the registry is reset.
  AnalyticsManager* manager = nullptr;
};

TEST(AnalyticsManager, EachServiceTranslatesTheEventIntoItsOwnForm) {
  struct Case {
    const char* what;
    // Takes the manager, so that a case can use any of its entry points: plain, ad, recommendation
    // or error events.
    std::function<void(AnalyticsManager&)> send;
    // An empty list here or in the next field means that the service must receive nothing.
    std::vector<std::string> ga;
    std::vector<Cloud::Event> cloud;
  };
  const Case cases[] = {
      {"a game event",
       [](AnalyticsManager& m) { m.OnEvent("UIGameButton", "Theme"); },
       {"UIGameButton:Theme"},
       {{"UIGameButton", {Param{"UIGameButton", std::string("Theme")}}}}},
      {"a framework event skips the cloud",
       [](AnalyticsManager& m) { m.OnEvent("Notification:NtfOn"); },
       {"Notification:NtfOn"},
       {}},
      {"a named number",
       [](AnalyticsManager& m) { m.OnEvent("OpenGooglePlayAppDetail", 1.0f); },
       {"OpenGooglePlayAppDetail"},
       {{"OpenGooglePlayAppDetail", {Param{"OpenGooglePlayAppDetail", 1.0}}}}},
      {"at most four values, empty ones skipped",
       [](AnalyticsManager& m) {
         // The two services differ here. Game analytics skips the empty b and stops after four
         // values, 1, 3, 4 and 5, so f is lost; the cloud gets all six parameters, b with its
         // empty string.
         m.OnEvent("E", AnalyticsValues{{"a", "1"}, {"b", ""}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}});
       },
       {"E:1:3:4:5"},
       {{"E",
         {Param{"a", std::string("1")}, Param{"b", std::string("")}, Param{"c", std::string("3")},
          Param{"d", std::string("4")}, Param{"e", std::string("5")}, Param{"f", std::string("6")}}}}},
      {"no values sends nothing", [](AnalyticsManager& m) { m.OnEvent("E", AnalyticsValues{}); }, {}, {}},
      {"a recommendation loses its dots",
       [](AnalyticsManager& m) { m.OnAdRecommendEvent("AD_RECOMMEND_ICON", "a.b.c"); },
       {"AD_RECOMMEND_ICON:abc"},
       {{"AD_RECOMMEND_ICON", {Param{"AD_RECOMMEND_ICON", std::string("abc")}}}}},
      {"an ad event",
       [](AnalyticsManager& m) { m.OnAdEvent("banner_loaded", "admob"); },
       {"ADBanner:Loaded:admob"},
       {{"ADBanner", {Param{"Loaded", std::string("admob")}}}}},
      {"a closed ad is not reported", [](AnalyticsManager& m) { m.OnAdEvent("interstitial_closed", "admob"); }, {}, {}},
      {"an error event",
       [](AnalyticsManager& m) { m.OnAdSdkErrorEvent("interstitial_show_nofill"); },
       {"SdkError:ShowInti_Nofill"},
       {}},
      {"an unreported error", [](AnalyticsManager& m) { m.OnAdSdkErrorEvent("rewardinti_show_nofill"); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Analytics analytics;
    analytics.Init();
    c.send(*analytics.manager);
    EXPECT_EQ(analytics.GaIds(), c.ga);
    EXPECT_EQ(analytics.cloud.events, c.cloud);
  }
}

// The records add up over the three sends, so each check also shows whether an earlier event went
// to the wrong service.
TEST(AnalyticsManager, AModeSelectsTheFirstServiceOfThatKindOnly) {
  Analytics analytics;
  analytics.Init();
  analytics.manager->OnEvent("UseBg", "Bg 3", AnalyticsAbstract::Mode::Firebase);
  EXPECT_TRUE(analytics.GaIds().empty());
  EXPECT_EQ(analytics.cloud.events.size(), 1u);
  // Neither service in the list is of this kind, so the event goes nowhere; it doesn't fall back
  // to the others.
  analytics.manager->OnEvent("UseBg", "Bg 3", AnalyticsAbstract::Mode::Umeng);
  EXPECT_TRUE(analytics.GaIds().empty());
  EXPECT_EQ(analytics.cloud.events.size(), 1u);
  analytics.manager->OnEvent("UseBg", "Bg 3", AnalyticsAbstract::Mode::GA);
  EXPECT_EQ(analytics.GaIds(), (std::vector<std::string>{"UseBg:Bg 3"}));
}

TEST(AnalyticsManager, ACloudPlatformThatFailedItsCheckReceivesNothing) {
  // Only the cloud service is switched off. The same event still reaches game analytics, so a
  // failed check doesn't hold up the rest.
  Analytics analytics(false);
  analytics.Init();
  analytics.manager->OnEvent("UIGameButton", "Daily");
  EXPECT_TRUE(analytics.cloud.events.empty());
  EXPECT_EQ(analytics.GaIds(), (std::vector<std::string>{"UIGameButton:Daily"}));
}

TEST(AnalyticsManager, EventsWaitForInitAndASecondInitChangesNothing) {
  Analytics analytics;
  int announced = 0;
  // Added before Init, so the announcement of the first Init is counted as well as one a second
  // Init might make.
  Messenger::AddListener<>(AnalyticsManager::MESSAGE_ANALYTICS_INIT, [&] { ++announced; });
  GameAnalytics::Send("FirstGame", "start");  // the table reports before analytics is up
  GameAnalytics::SendRecommend("AD_RECOMMEND_QUIT", "com.example.app");
  analytics.manager->OnEvent("Direct");  // straight to a manager with no services: dropped
  analytics.Init();
  EXPECT_TRUE(analytics.manager->isReady());
  EXPECT_EQ(GameAnalytics::Get(), analytics.manager);
  // The two early static calls arrive in the order they were made, the second with its dots
  // removed as for a direct call. "Direct" is missing because the manager doesn't keep events it
  // has no services for.
  EXPECT_EQ(analytics.GaIds(), (std::vector<std::string>{"FirstGame:start", "AD_RECOMMEND_QUIT:comexampleapp"}));
  AnalyticsManager::Services more;
  more.push_back(std::make_unique<GaAnalytics>());
  analytics.manager->Init(std::move(more));
  // The second list held one service. A count of two shows it neither replaced nor extended the
  // first, and the single announcement shows that listeners were not told again.
  EXPECT_EQ(analytics.manager->analyticsList.size(), 2u);
  EXPECT_EQ(announced, 1);
}

TEST(AnalyticsManager, SavedCustomDimensionsAreWrittenAtPauseAndGivenAgainNextRun) {
  // Declared outside the block so that it outlives the first run: the block's end tears down that
  // manager and its prefs, and the text is then put into the next run's.
  std::string stored;
  {
    Analytics analytics;
    analytics.Init();
    analytics.manager->SetCustomDimension01("whale", true);
    // Set twice on purpose: the stored list has to hold "whale" once.
    analytics.manager->SetCustomDimension01("whale", true);
    analytics.manager->SetCustomDimension03("beta", true);
    // The false means it is not saved, so "once" is absent from the stored record and from the
    // next run.
    analytics.manager->SetCustomDimension02("once", false);
    EXPECT_FALSE(analytics.harness.prefs().HasKey(AnalyticsManager::PrefsKey_CustomDimension));
    analytics.harness.SetApplicationPaused(true);
    stored = analytics.harness.prefs().GetString(AnalyticsManager::PrefsKey_CustomDimension).value_or("");
    EXPECT_EQ(stored, R"({"customDimension01":["whale"],"customDimension02":[],"customDimension03":["beta"]})");
    EXPECT_EQ(analytics.harness.gameAnalytics().flushes, 1) << "the pause flushes the service";
  }
  Analytics next;
  // Has to be in the prefs before Init, which reads the record and gives the saved dimensions to
  // the services again.
  next.harness.prefs().SetString(AnalyticsManager::PrefsKey_CustomDimension, stored);
  next.Init();
  std::vector<std::string> dimensions;
  for (const AnalyticsRecord& r : next.harness.gameAnalytics().records)
    dimensions.push_back(r.id + "=" + r.fields.at(0).second);
  EXPECT_EQ(dimensions, (std::vector<std::string>{"customDimension01=whale", "customDimension03=beta"}));
  EXPECT_FALSE(next.manager->saveCustomDimension) << "replaying does not save again";
}

TEST(AnalyticsManager, ADamagedCustomDimensionRecordIsKeptAsideAndStartsEmpty) {
  // Three kinds of damage: text cut off in the middle, a string where a list belongs, and an array
  // where an object belongs. The last two are valid JSON, so parsing alone doesn't reveal them.
  for (const char* damaged : {"{\"customDimension01\":", "{\"customDimension01\":\"whale\"}", "[1,2]"}) {
    SCOPED_TRACE(damaged);
    Analytics analytics;
    analytics.harness.prefs().SetString(AnalyticsManager::PrefsKey_CustomDimension, damaged);
    analytics.Init();
    EXPECT_TRUE(analytics.manager->isReady());
    EXPECT_TRUE(analytics.manager->customDimension.customDimension01.empty());
    EXPECT_TRUE(analytics.GaIds().empty());
    // The unreadable text is kept unchanged under the key with ".corrupt" added, so that saving
    // new dimensions doesn't destroy it.
    EXPECT_EQ(analytics.harness.prefs().GetString(std::string(AnalyticsManager::PrefsKey_CustomDimension) + ".corrupt"),
              damaged);
  }
}

TEST(AnalyticsManager, TheTabletReportIsSentOncePerInstallation) {
  struct Case {
    bool reportedBefore;  // an earlier run set "QB_IsTablet"
    bool isTablet;
    std::vector<std::string> sent;
  };
  for (const Case& c : {Case{false, true, {"Tablet"}}, Case{false, false, {"Phone"}}, Case{true, true, {}}}) {
    SCOPED_TRACE(std::to_string(c.reportedBefore) + " " + std::to_string(c.isTablet));
    Analytics analytics;
    // Stands in for an earlier run; neither call below may then send anything, even on a tablet.
    if (c.reportedBefore) analytics.harness.prefs().SetInt(AnalyticsManager::PrefsKey_IsTablet, 1);
    analytics.Init();
    analytics.manager->LogIsTablet(c.isTablet);
    // The repeated call must add nothing, because the first one has set the flag in the prefs.
    analytics.manager->LogIsTablet(c.isTablet);
    EXPECT_EQ(analytics.GaIds(), c.sent);
    EXPECT_EQ(analytics.harness.prefs().GetInt(AnalyticsManager::PrefsKey_IsTablet), 1);
  }
}

TEST(AnalyticsManager, EachPlayTimeReportIsSentOnceWhenItsMinuteIsReached) {
  Analytics analytics;
  analytics.Init();
  // Play time in seconds with the full list of reports sent so far. 1200 is 20 minutes exactly and
  // already counts, while 1199 doesn't. The jump from 1799 to 2400 passes 30 and 40 minutes
  // together, and both reports are sent in order.
  const std::pair<int, std::vector<std::string>> steps[] = {
      {1199, {}},
      {1200, {"GameTimeMore20Min"}},
      {1799, {"GameTimeMore20Min"}},
      {2400, {"GameTimeMore20Min", "GameTimeMore30Min", "GameTimeMore40Min"}},
      {9999, {"GameTimeMore20Min", "GameTimeMore30Min", "GameTimeMore40Min"}},
  };
  // The steps share one manager, as it has to remember which reports have gone out; that is why
  // 9999 adds nothing new.
  for (const auto& [seconds, sent] : steps) {
    analytics.manager->LogGameTimeSpan(seconds);
    EXPECT_EQ(analytics.GaIds(), sent) << seconds << " s";
  }
}

}  // namespace
