// The ad configuration's start-up on the headless harness: which provider it takes, how long it
// waits, what it parses and what it announces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/MemoryRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/ads/DefaultConfig.h"
#include "game/ads/EngineRemoteConfig.h"
#include "game/foundation/Messenger.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"

namespace {

using ads_test::FakeProvider;
using engine::LogChannel;
using Values = std::map<std::string, std::string>;

// Wraps raw pointers in the list that Init takes. The tests pass objects made with new and never
// delete them, so they belong to the list from here on. A null pointer stays in as an empty entry.
AdConfig::Providers List(std::vector<RemoteConfigProvider*> providers) {
  AdConfig::Providers list;
  for (RemoteConfigProvider* provider : providers) list.emplace_back(provider);
  return list;
}

// One provider for Local and one for Engine, so REMOTECONFIG_MODE alone decides which of them Init
// picks.
AdConfig::Providers ShippedAndRemote() { return List({new DefaultConfig, new EngineRemoteConfig}); }

// Counts lines, not matches: a line that holds the fragment twice counts once. Just the Info
// channel is searched, so a warning with the same text isn't counted.
size_t Occurrences(const engine::LogCapture& log, const std::string& fragment) {
  const std::vector<std::string> lines = log.Texts(LogChannel::Info);
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// The integration lines in the order they were written, without their time stamps.
std::vector<std::string> IntegrationLines(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  const std::string tag = "[QB.Integration] ";
  for (const std::string& line : log.Texts(LogChannel::Info)) {
    const size_t at = line.find(tag);
    // The text before the tag is cut off together with the tag, which is how the time stamp goes;
    // lines without the tag are skipped.
    if (at != std::string::npos) lines.push_back(line.substr(at + tag.size()));
  }
  return lines;
}

class AdConfigStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before any test calls Init, because in some of them the announcement is made
    // inside Init itself.
    Messenger::AddListener<>(AdConfig::MESSAGE_ADCONFIG_READY, [this] { ++broadcasts; });
  }
  // The listener captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { Messenger::Cleanup(); }

  AdConfig& Config() { return *AdConfig::Instance(); }
  // Makes the in-memory remote settings the platform's for the rest of the test.
  void InstallRemote() {
    // Works on a copy of the current services so that only the remote settings change. Tests call
    // it before Init, so the provider finds the settings at its first look.
    engine::Services services = engine::Services::Current();
    services.remoteSettings = &remote;
    engine::Services::Install(services);
  }

  // Declared before the harness, so the assets root is set when the harness is built and stays set
  // until it is gone.
  ads_test::AssetsRootScope root;
  engine::MemoryRemoteSettings remote;  // outlives the scene, whose provider listens to it
  engine::testing::Harness harness;
  int broadcasts = 0;
};

TEST_F(AdConfigStartup, LocalModeTakesTheShippedTableInTheFirstRun) {
  // The mode is a static that Init acts on, so it has to be set first.
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
  Config().Init(ShippedAndRemote());
  // No frame has run: the routine went through in Init.
  EXPECT_TRUE(Config().ready);
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(IntegrationLines(harness.log()),
            (std::vector<std::string>{"Init...AdConfig...", "Init...AdConfig, Mode: Local",
                                      "Init...AdConfig, remoteConfig config ready. moed:Local"}));
  EXPECT_EQ(Config().RemoteConfig()->GetMode(), RemoteMode::Local);
  // The fallback is 0, so the 3 can only have been read from the table.
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("app_opts"), "rate_pop", 0), 3);
  EXPECT_EQ(Config().forChildAge, 18);
  EXPECT_TRUE(Config().providers.empty());
  EXPECT_FALSE(Config().showBanner || Config().showInterstitial || Config().showRewardedVideo ||
               Config().showRectangle);

  harness.RunSeconds(3);
  EXPECT_EQ(broadcasts, 1) << "announced once";
}

TEST_F(AdConfigStartup, EngineModeWithoutRemoteSettingsFallsBackAfterTenOneSecondWaits) {
  // Other tests in this suite assign this static, so the check also catches a mode left over from
  // one of them.
  ASSERT_EQ(AdSdk::REMOTECONFIG_MODE, RemoteMode::Engine) << "the mode a build starts with";
  Config().Init(ShippedAndRemote());
  EXPECT_FALSE(Config().ready);
  // The first look happens inside Init, before any frame, and already logs one line.
  EXPECT_EQ(Occurrences(harness.log(), "Init...AdConfig, remoteConfig not ready."), 1u);

  // 599 frames cover the looks at seconds 1 to 9. With the one in Init that makes the ten lines
  // expected below, and frame 600 brings the tenth second and the fallback.
  harness.RunFrames(10 * 60 - 1);
  EXPECT_FALSE(Config().ready) << "not one frame before the tenth second";
  EXPECT_EQ(broadcasts, 0);
  EXPECT_EQ(Config().GetOpts("app_opts").size(), 0u) << "readers before the configuration get their defaults";
  EXPECT_EQ(Occurrences(harness.log(), "Init...AdConfig, remoteConfig not ready."), 10u);

  harness.RunFrame();
  EXPECT_TRUE(Config().ready);
  EXPECT_EQ(broadcasts, 1);
  const std::vector<std::string> lines = IntegrationLines(harness.log());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "Init...AdConfig, Mode: Engine");
  // The last two lines are addressed from the end, so the number of lines logged while waiting
  // doesn't matter.
  EXPECT_EQ(lines[lines.size() - 2], "Init...AdConfig, local config ready.");
  EXPECT_EQ(lines.back(), "Init...AdConfig, remoteConfig config ready. moed:Local");
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("app_opts"), "rate_pop", 0), 3);
}

TEST_F(AdConfigStartup, NoProviderAndNoShippedTableKeepsWaitingAndNeverAnnounces) {
  const ads_test::ScratchDir empty("adcfg-startup-no-assets");
  // An empty directory as assets root takes the shipped table away, so the fallback has nothing to
  // load.
  engine::Resources::SetAssetsRoot(empty.str());
  Config().Init(ShippedAndRemote());
  // Fifteen seconds go well past the ten waits after which the fallback is tried. One look in Init
  // and one each second make 1 + 15 = 16 lines.
  harness.RunSeconds(15);
  EXPECT_FALSE(Config().ready);
  EXPECT_EQ(broadcasts, 0);
  EXPECT_EQ(Occurrences(harness.log(), "Init...AdConfig, remoteConfig not ready."), 16u)
      << "once at start, then every second";
  EXPECT_EQ(Occurrences(harness.log(), "local config ready"), 0u);
  const std::vector<std::string> warnings = harness.log().Texts(LogChannel::Warning);
  // The failed load of the table shows up as a warning naming it. Finding one such line means the
  // waiting goes on without trying the table again.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& line) { return line.find("\"Text/default\"") != std::string::npos; }),
            1)
      << "the shipped table is tried once";
}

TEST_F(AdConfigStartup, EngineModeTakesTheRemoteSettingsWhenTheyArriveAndKeepsReadingThemLive) {
  InstallRemote();
  Config().Init(ShippedAndRemote());
  // Three seconds stay below the ten after which the shipped table would be taken, so the remote
  // answer can still win.
  harness.RunSeconds(3);
  EXPECT_FALSE(Config().ready);

  remote.Set({{"app_opts", "rate_pop=5;ad_after_rate=1"}, {"ad_opts", "banner_on=1;retry_times=2"}});
  EXPECT_FALSE(Config().ready) << "noticed at the next one-second look";
  ASSERT_TRUE(harness.RunUntil([&] { return Config().ready; }, 60));
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(Config().RemoteConfig()->GetMode(), RemoteMode::Engine);
  EXPECT_TRUE(Config().adAfterRate);
  EXPECT_TRUE(Config().showBanner);
  EXPECT_EQ(Config().retry_times, 2);
  // Shows that the values came from the remote answer and not from the fallback.
  EXPECT_EQ(Occurrences(harness.log(), "local config ready"), 0u);

  // A later answer reaches GetOpts at once; the parsed fields are the start-up snapshot.
  remote.Set({{"app_opts", "rate_pop=7"}, {"ad_opts", "banner_on=0"}});
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("app_opts"), "rate_pop", 0), 7);
  // The new answer says banner_on=0, yet the field keeps what was parsed at start-up. Code that
  // needs the latest value has to go through GetOpts.
  EXPECT_TRUE(Config().showBanner);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "EngineRemoteConfig HandleRemoteSettings count: 2"));
  EXPECT_EQ(broadcasts, 1);
}

TEST_F(AdConfigStartup, RemoteSettingsHeldAtStartAreUsedInTheFirstRun) {
  // Set before Init, so the first look already finds an answer and no frame is needed.
  remote.Set({{"app_opts", "rate_pop=4"}});
  InstallRemote();
  Config().Init(ShippedAndRemote());
  EXPECT_TRUE(Config().ready);
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("app_opts"), "rate_pop", 0), 4);
  // The fallback of -1 can't be mistaken for a configured age, so getting it back proves that the
  // key is missing.
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("age_opts"), "forchild", -1), -1)
      << "a key the remote answer lacks is absent, not taken from the shipped table";
}

TEST_F(AdConfigStartup, TheFirstProviderOfTheWantedModeIsTakenAndInitOnlyActsOnce) {
  // Each provider carries its own resume_ad number, so adResume tells which one was read: 2 means
  // the first Engine provider.
  auto* local = new FakeProvider(RemoteMode::Local, {{"app_opts", "resume_ad=1"}});
  auto* first = new FakeProvider(RemoteMode::Engine, {{"app_opts", "resume_ad=2"}});
  auto* second = new FakeProvider(RemoteMode::Engine, {{"app_opts", "resume_ad=3"}});
  // The Local provider comes first but has the wrong mode, and the null entry must be passed over
  // without being touched.
  Config().Init(List({local, nullptr, first, second}));
  EXPECT_EQ(Config().adResume, 2);
  EXPECT_EQ(first->inits, 1);
  // The inits of the other two add up to 0, so neither was started, not even the second one of the
  // wanted mode.
  EXPECT_EQ(local->inits + second->inits, 0);

  // A second Init is ignored altogether: the 9 is never read, nothing is announced again and no
  // second start line is logged. The raw provider pointers aren't used after this call.
  Config().Init(List({new FakeProvider(RemoteMode::Engine, {{"app_opts", "resume_ad=9"}})}));
  harness.RunSeconds(1);
  EXPECT_EQ(Config().adResume, 2);
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(Occurrences(harness.log(), "Init...AdConfig..."), 1u);
}

TEST_F(AdConfigStartup, NoProviderOfTheWantedModeUsesTheShippedTable) {
  AdSdk::REMOTECONFIG_MODE = RemoteMode::Firebase;
  // The one provider has another mode, so there is nothing to wait for: the shipped table is taken
  // inside Init, and rate_pop is its 3, not the 9 offered here.
  Config().Init(List({new FakeProvider(RemoteMode::Engine, {{"app_opts", "rate_pop=9"}})}));
  EXPECT_TRUE(Config().ready);
  EXPECT_TRUE(harness.log().Contains("Init...AdConfig, remoteConfig is empty, set local config."));
  EXPECT_EQ(AdConfig::GetOptAsInt(Config().GetOpts("app_opts"), "rate_pop", 0), 3);
}

TEST_F(AdConfigStartup, TypedReadsWaitForReady) {
  auto* provider = new FakeProvider(RemoteMode::Engine, {{"app_opts", "rate_pop=2"}}, false);
  // Taken before the provider is handed over. The shared flag lets the test make it ready later
  // without reaching into an object it no longer owns.
  std::shared_ptr<bool> ready = provider->readyFlag();
  Config().Init(List({provider}));
  // Until the configuration is ready, typed reads return zero, false or an empty string.
  EXPECT_EQ(Config().DoubleValue("k"), 0);
  EXPECT_FALSE(Config().BoolValue("k"));
  EXPECT_EQ(Config().StringValue("k"), "");
  EXPECT_TRUE(Config().GetOpts("app_opts").empty());

  *ready = true;
  // One second is enough to reach the next look, and too short for the fallback to the shipped
  // table.
  harness.RunSeconds(1);
  ASSERT_TRUE(Config().ready);
  EXPECT_EQ(Config().DoubleValue("k"), 2.5);
  EXPECT_TRUE(Config().BoolValue("k"));
  EXPECT_EQ(Config().StringValue("k"), "s:k");
  EXPECT_EQ(Occurrences(harness.log(), "local config ready"), 0u);
}

// What each ad key's parameter string turns into, one scene per case.
struct ParseCase {
  const char* name;
  Values values;
  // Runs after Init, once the configuration is known to be ready, so it can read the parsed fields
  // directly.
  std::function<void(const AdConfig&)> check;
};

TEST(AdConfigParse, KeysBecomeTypedFields) {
  using Names = std::vector<std::string>;
  const ParseCase cases[] = {
      {"providers keep configuration order and need a nonzero integer",
       {{"ad_provider", "admob=1;own=0;admob2=x;admob3=2"}},
       [](const AdConfig& c) {
         // "own" is dropped for its 0 and "admob2" because x doesn't parse and counts as 0; any
         // other integer switches a provider on, so 2 is as good as 1.
         EXPECT_EQ(c.providers, (Names{"admob", "admob3"}));
       }},
      {"provider order is the text's, not alphabetical",
       {{"ad_provider", "own=1;admob=1"}, {"adm_provider", "admobm=1;admob=0"}, {"ad_break", "admob=1;own=-1;x=0"}},
       [](const AdConfig& c) {
         EXPECT_EQ(c.providers, (Names{"own", "admob"}));
         EXPECT_EQ(c.mediation_providers, (Names{"admobm"}));
         // -1 is kept because the test is for nonzero, not for positive.
         EXPECT_EQ(c.AdBreaks(), (Names{"admob", "own"}));
       }},
      {"banner_on=2 is not on", {{"ad_opts", "banner_on=2"}}, [](const AdConfig& c) { EXPECT_FALSE(c.showBanner); }},
      {"a blank before the value still reads 1",
       {{"ad_opts", "banner_on= 1"}},
       [](const AdConfig& c) { EXPECT_TRUE(c.showBanner); }},
      {"a blank after the name is another name",
       {{"ad_opts", "banner_on =1"}},
       [](const AdConfig& c) { EXPECT_FALSE(c.showBanner); }},
      {"every format switch and the load retries",
       {{"ad_opts",
         "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1;rect_on=1;skip_version=1.2.3;retry_times=3;"
         "retry_interval=20;banner_type=2"}},
       [](const AdConfig& c) {
         // The conditions are joined with &&, so one switch that isn't parsed fails the check.
         EXPECT_TRUE(c.showBanner && c.showInterstitial && c.showRewardedVideo && c.showRVInti && c.showRectangle);
         EXPECT_EQ(c.skip_version, "1.2.3");
         EXPECT_EQ(c.retry_times, 3);
         EXPECT_EQ(c.retry_interval, 20);
         EXPECT_EQ(c.bannerType, AdConfig::BANNER_TYPE_SMART);
         EXPECT_FALSE(c.IsMediationOpen());
       }},
      {"without retry_times a failed load is never retried",
       {{"ad_opts", "banner_on=1;retry_times=x"}},
       [](const AdConfig& c) {
         EXPECT_EQ(c.retry_times, 0);
         EXPECT_EQ(c.retry_interval, 0);
       }},
      {"either mediation switch opens mediation",
       {{"ad_opts", "mediation2=1"}},
       [](const AdConfig& c) { EXPECT_TRUE(c.IsMediationOpen()); }},
      {"mediation must be exactly 1",
       {{"ad_opts", "mediation=2"}},
       [](const AdConfig& c) {
         // The number is stored as given, but mediation opens for 1 alone.
         EXPECT_EQ(c.mediation, 2);
         EXPECT_FALSE(c.IsMediationOpen());
       }},
      {"without times the interstitial cadence is 0, not Init's 3",
       {{"full_opts_extra", "delay=5;cd=30;full_mode=1"}},
       [](const AdConfig& c) {
         EXPECT_EQ(c.show_interval, 0);
         // Not set in this case, so it keeps its default of 10.
         EXPECT_EQ(c.video_menu, 10);
         EXPECT_EQ(c.show_delay, 5);
         EXPECT_EQ(c.show_cd, 30);
         EXPECT_EQ(c.full_mode, AdConfig::FULL_MODE_CD);
       }},
      {"app options",
       {{"app_opts", "force_redirect=2;redirect_url=x?id=a=b;switch_menu=1;ad_after_rate=1;resume_ad=3"}},
       [](const AdConfig& c) {
         EXPECT_EQ(c.force_redirect, 2);
         // The pair is split at its first "=", so those inside the address stay in the value.
         EXPECT_EQ(c.redirect_url, "x?id=a=b");
         EXPECT_TRUE(c.adSwitchMenu);
         EXPECT_TRUE(c.adAfterRate);
         EXPECT_EQ(c.adResume, 3);
         EXPECT_EQ(c.rate_pop, 0) << "the rate prompt reads rate_pop itself";
       }},
      {"nothing configured: every default",
       {},
       [](const AdConfig& c) {
         EXPECT_TRUE(c.providers.empty() && c.mediation_providers.empty() && c.AdBreaks().empty());
         EXPECT_EQ(c.forChildAge, 18);
         EXPECT_EQ(c.video_menu, 10);
         EXPECT_EQ(c.show_interval, 0);
         EXPECT_FALSE(c.adAfterRate || c.showBanner);
         EXPECT_EQ(c.redirect_url, "");
       }},
      {"the child age", {{"age_opts", "forchild=13"}}, [](const AdConfig& c) { EXPECT_EQ(c.forChildAge, 13); }},
  };
  // Init acts once per AdConfig, so each case builds its own harness and fetches the instance
  // after that. An instance kept from the case before would ignore the new values.
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ads_test::AssetsRootScope root;
    engine::testing::Harness harness;
    AdConfig* config = AdConfig::Instance();
    config->Init(List({new FakeProvider(RemoteMode::Engine, c.values)}));
    // The fake is ready from the start, so everything is parsed inside Init and no frame has to
    // run.
    ASSERT_TRUE(config->ready);
    c.check(*config);
  }
}

TEST(AdConfigParse, DebugLinesCountPairsAndNameEachProvider) {
  ads_test::AssetsRootScope root;
  engine::testing::Harness harness;
  // The pairs include a zero and a value that isn't a number. The count of 4 shows that every pair
  // is counted, though just two of them become providers.
  AdConfig::Instance()->Init(List({new FakeProvider(
      RemoteMode::Engine, {{"ad_provider", "admob=1;own=0;admob2=x;admob3=2"}, {"ad_break", "admob=1"}})}));
  const engine::LogCapture& log = harness.log();
  // Keys absent from the configuration still log a count of 0, so a missing key can be told from
  // one that was never looked at.
  for (const char* line :
       {"ad_provider opts count: 4", "OnInit ad provider = admob, state: 1", "OnInit ad provider = admob2, state: 0",
        "OnInit ad provider = admob3, state: 2", "adm_provider mediation_opts count: 0",
        "OnInit ad break = admob, state: 1", "ad_break count: 1", "app_opts count: 0", "ad_opts count: 0",
        "full_opts_extra count: 0", "age_opts count: 0"}) {
    EXPECT_TRUE(log.Contains(LogChannel::Info, line)) << line;
  }
}

}  // namespace
