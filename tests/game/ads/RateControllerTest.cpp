// When the rate prompt is due, what a rating does, and the stored record behind both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdConfig.h"
#include "game/ads/AdUtils.h"
#include "game/ads/RateController.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"

namespace {

using ads_test::FakeProvider;
using Store = RateController::StorePlatform;

// Drives the rate prompt's decisions through the RateController singleton, with a fake provider
// serving the "app_opts" text and a harness holding preferences and log. A test that needs a
// stored record seeds it before first fetching the controller, because the record is loaded then.
// Platform, package name and opener are static members, so the fixture puts them back after each
// test. The URL and star rules are static functions and are checked without the fixture.
class RateControllerTest : public ::testing::Test {
 protected:
  // These statics outlive a test. An opener left installed would also dangle, because the one used
  // here captures the fixture itself.
  ~RateControllerTest() override {
    RateController::platform = RateController::kBuildPlatform;
    RateController::applicationIdentifier.clear();
    RateController::openUrl = nullptr;
  }

  // Starts the ad configuration with this "app_opts" value; GetOpts keeps reading it live.
  void StartConfig(const std::string& appOpts, bool ready = true) {
    // The list below takes ownership of the provider. The shared flag is fetched first, so that a
    // test can still make the provider ready after Init.
    auto* provider = new FakeProvider(RemoteMode::Engine, {{"app_opts", appOpts}}, ready);
    readyFlag = provider->readyFlag();
    AdConfig::Providers list;
    list.emplace_back(provider);
    AdConfig::Instance()->Init(std::move(list));
  }
  // The answers of n checks in a row.
  std::vector<bool> Checks(int n) {
    // Asking is not a pure read: a check also advances the stored count, so the number and order
    // of calls matter.
    std::vector<bool> answers;
    for (int i = 0; i < n; ++i) answers.push_back(RateController::Instance()->IsShowRate());
    return answers;
  }
  // Reads the stored text, not the controller's memory, and so shows what the next launch would
  // find.
  static std::string Stored(engine::testing::Harness& scene, const std::string& key = RateController::SaveKey) {
    return scene.prefs().GetString(key).value_or("<absent>");
  }

  ads_test::AssetsRootScope root;
  std::shared_ptr<bool> readyFlag;
  std::vector<std::string> opened;
};

// With rate_pop=n above zero a check is due when the running count is a multiple of n: for 3,
// checks 3, 6 and 9. The other values mean never due, yet the count still advances.
TEST_F(RateControllerTest, CadenceFollowsRatePop) {
  const bool T = true, F = false;
  struct Case {
    const char* appOpts;
    std::vector<bool> expected;
  } cases[] = {
      {"rate_pop=3", {F, F, T, F, F, T, F, F, T}},
      {"rate_pop=1", {T, T, T}},
      {"rate_pop=0", {F, F, F, F}},
      {"force_redirect=0", {F, F, F, F}},  // absent
      {"rate_pop=x", {F, F, F, F}},
      {"rate_pop=-2", {F, F, F, F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appOpts);
    engine::testing::Harness scene;
    StartConfig(c.appOpts);
    EXPECT_EQ(Checks(static_cast<int>(c.expected.size())), c.expected);
    EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, static_cast<int>(c.expected.size()));
  }
}

// Checks 1 and 2 fall before the provider is ready. The next four are checks 3 to 6, so the first
// and last of them are due.
TEST_F(RateControllerTest, ChecksBeforeTheConfigurationIsReadyStillCount) {
  engine::testing::Harness harness;
  StartConfig("rate_pop=3", false);
  EXPECT_EQ(Checks(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(Stored(harness), R"({"askedRateTime":2,"isRated":false})");
  *readyFlag = true;
  // Flipping the flag is not enough: the configuration notices it while the game runs, so time has
  // to pass.
  harness.RunSeconds(1);
  ASSERT_TRUE(AdConfig::Instance()->ready);
  EXPECT_EQ(Checks(4), (std::vector<bool>{true, false, false, true})) << "the third check overall is due";
}

// With rate_pop=1 an unrated player would be asked at each check, so the refusals here come from
// the rating. One star is enough to cause them.
TEST_F(RateControllerTest, ARatedPlayerIsNeverAskedAndTheCountStops) {
  engine::testing::Harness harness;
  StartConfig("rate_pop=1");
  RateController* rate = RateController::Instance();
  rate->Rate(1, "");
  EXPECT_TRUE(rate->rated());
  EXPECT_EQ(Checks(3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(rate->saveData.askedRateTime, 0);
  EXPECT_TRUE(harness.log().Contains("RateController not allow to rate or already rated!"));
  EXPECT_EQ(Stored(harness), R"({"askedRateTime":0,"isRated":true})");
}

// The second harness gets its record by hand instead of inheriting the first one's. From a stored
// 5 the next check is number 6, a multiple of 3, so it is due at once.
TEST_F(RateControllerTest, RecordIsWrittenOnTheFirstChangeAndLoadedBack) {
  {
    engine::testing::Harness harness;
    StartConfig("rate_pop=3");
    RateController::Instance();
    EXPECT_EQ(Stored(harness), "<absent>") << "a new record is written only when it changes";
    Checks(3);
    EXPECT_EQ(Stored(harness), R"({"askedRateTime":3,"isRated":false})");
  }
  // The next run of the game continues the count.
  engine::testing::Harness nextRun;
  nextRun.prefs().SetString(RateController::SaveKey, R"({"askedRateTime":5,"isRated":false})");
  StartConfig("rate_pop=3");
  EXPECT_EQ(Checks(1), (std::vector<bool>{true}));
  EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, 6);
}

// The first text is cut off; the second parses but holds a negative count, so the values are
// validated as well as the syntax.
TEST_F(RateControllerTest, ADamagedRecordStartsAgainAndIsKeptAside) {
  for (const char* damaged : {R"({"askedRateTime":"many")", R"({"askedRateTime":-4,"isRated":false})"}) {
    SCOPED_TRACE(damaged);
    engine::testing::Harness harness;
    harness.prefs().SetString(RateController::SaveKey, damaged);
    StartConfig("rate_pop=2");
    RateController* rate = RateController::Instance();
    EXPECT_EQ(rate->saveData.askedRateTime, 0);
    EXPECT_FALSE(rate->rated());
    EXPECT_EQ(Stored(harness, std::string(RateController::SaveKey) + ".corrupt"), damaged);
    EXPECT_EQ(Checks(2), (std::vector<bool>{false, true}));
  }
}

// The first check reaches 2147483647 and the next two leave it there, since another increment
// would overflow. The held count is still a multiple of 1, so the prompt stays due.
TEST_F(RateControllerTest, TheCountStopsAtTheLargestInt) {
  engine::testing::Harness harness;
  harness.prefs().SetString(RateController::SaveKey, R"({"askedRateTime":2147483646,"isRated":false})");
  StartConfig("rate_pop=1");
  EXPECT_EQ(Checks(3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(Stored(harness), R"({"askedRateTime":2147483647,"isRated":false})");
}

TEST_F(RateControllerTest, OnlyFiveStarsOpenTheStorePageAndOnlyOnAPhone) {
  RateController::openUrl = [this](const std::string& url) { opened.push_back(url); };
  RateController::applicationIdentifier = "org.example.klondike";
  struct Case {
    Store store;
    int star;
    std::vector<std::string> expected;
  } cases[] = {
      {Store::Android, 5, {"market://details?id=org.example.klondike"}},
      {Store::Android, 4, {}},
      {Store::Android, 1, {}},
      {Store::IPhone, 5, {}},  // the prompt passes no app id
      {Store::None, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.star) + " stars on store " + std::to_string(static_cast<int>(c.store)));
    // A new harness gives each case an unrated controller and an empty log, so the case before
    // cannot satisfy these expectations.
    engine::testing::Harness scene;
    opened.clear();
    RateController::platform = c.store;
    RateController::Instance()->Rate(c.star, "");
    EXPECT_EQ(opened, c.expected);
    EXPECT_TRUE(RateController::Instance()->rated()) << "any star rates";
    EXPECT_TRUE(scene.log().Contains("RateController Rate star = " + std::to_string(c.star) + " , appId : "));
  }
}

// With no opener installed, ShowRate logs the URL as a warning instead of calling an empty
// function.
TEST_F(RateControllerTest, AStorePageWithoutAnOpenerIsReportedNotLost) {
  engine::testing::Harness harness;
  RateController::platform = Store::Android;
  RateController::applicationIdentifier = "org.example.klondike";
  RateController::Instance()->ShowRate("");
  EXPECT_TRUE(harness.log().Contains(engine::LogChannel::Warning, "market://details?id=org.example.klondike"));
}

// An empty result means there is no page to open. Android uses the package name and ignores the
// app id, iPhone does the reverse, and both refuse characters that would alter the URL.
TEST(RateStoreUrl, BuiltForEachStore) {
  struct Case {
    Store store;
    const char* appId;
    const char* package;
    const char* expected;
  } cases[] = {
      {Store::Android, "", "com.example.app", "market://details?id=com.example.app"},
      {Store::Android, "123", "com.example.app", "market://details?id=com.example.app"},
      {Store::Android, "", "", ""},
      {Store::Android, "", "com.example.app&x=1", ""},  // not a package name: nothing goes into the URL
      {Store::IPhone, "1234567", "com.example.app",
       "itms-apps://itunes.apple.com/cn/app/id1234567?mt=8&action=write-review"},
      {Store::IPhone, "", "com.example.app", ""},
      {Store::IPhone, "12?x", "", ""},
      {Store::None, "1234567", "com.example.app", ""},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(RateController::StoreUrl(c.store, c.appId, c.package), c.expected) << c.appId << " " << c.package;
  }
}

// The appended parameter makes the parser stop at the ampersand; reading to the end would return
// "com.example.app&x=1".
TEST(RateStoreUrl, ThePackageParameterReadsBack) {
  const std::string url = RateController::AndroidStoreUrl("com.example.app") + "&x=1";
  EXPECT_EQ(AdUtils::GetUrlParameter(url, "id"), "com.example.app");
}

// The rule is a lower bound, not an exact match: 0 to 4 fail, while 5 and the out-of-range 6 pass.
TEST(RateStars, OnlyFiveIsAPass) {
  for (int star = 0; star <= 6; ++star) EXPECT_EQ(RateController::IsRatePass(star), star >= 5) << star;
}

}  // namespace
