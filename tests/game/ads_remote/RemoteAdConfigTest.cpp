#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/resources/Resources.h"
#include "engine/services/CurlHttpLoader.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/ads/DefaultConfig.h"
#include "game/ads/EngineRemoteConfig.h"
#include "game/foundation/SingletonRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/http/MainThreadPump.h"

namespace {

using engine::testing::LocalHttpServer;
using engine::testing::PumpMainThreadUntil;

constexpr const char* kServed =
    R"({"app_opts":"force_redirect=0;switch_menu=1;resume_ad=0;rate_pop=5",)"
    R"("ad_opts":"banner_on=1;full_on=0;retry_times=4","full_opts_extra":"video_menu=7;times=2"})";

// The shipped table and the real remote-settings service over the harness's store, with the
// configuration started in Engine mode as the framework bootstrap starts it.
class RemoteAdConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listening());
    previousRoot_ = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
    previousMode_ = AdSdk::REMOTECONFIG_MODE;
    AdSdk::REMOTECONFIG_MODE = RemoteMode::Engine;
    SingletonRegistry::ResetAll();
    harness_.AddTeardown([] { SingletonRegistry::ResetAll(); });
  }
  void TearDown() override {
    AdSdk::REMOTECONFIG_MODE = previousMode_;
    engine::Resources::SetAssetsRoot(previousRoot_);
  }

  // Installs a service for url over the harness's store (the harness puts the old set back).
  engine::HttpRemoteSettings& InstallService(const std::string& url) {
    HttpRemoteSettingsOptions options;
    options.refreshSeconds = 0;
    service_ = std::make_unique<engine::HttpRemoteSettings>(url, &harness_.prefs(), &loader_, options);
    engine::Services services = engine::Services::Current();
    services.remoteSettings = service_.get();
    engine::Services::Install(services);
    return *service_;
  }

  AdConfig& StartAdConfig() {
    AdConfig::Providers providers;
    providers.push_back(std::make_unique<DefaultConfig>());
    providers.push_back(std::make_unique<EngineRemoteConfig>());
    AdConfig* config = AdConfig::Instance();
    config->Init(std::move(providers));
    return *config;
  }

  bool RunUntilReady(AdConfig& config) {
    return harness_.RunUntil([&] { return config.ready; }, 60 * 30);
  }

  using HttpRemoteSettingsOptions = engine::HttpRemoteSettings::Options;

  // The harness goes first: the scene it ends unsubscribes from a service that must still be there.
  LocalHttpServer server_;
  engine::CurlHttpLoader loader_;
  std::unique_ptr<engine::HttpRemoteSettings> service_;
  engine::testing::Harness harness_;
  std::string previousRoot_;
  RemoteMode previousMode_ = RemoteMode::Engine;
};

TEST_F(RemoteAdConfigTest, ServedValuesWinOverTheShippedTable) {
  server_.SetJson("/remote.json", kServed);
  engine::HttpRemoteSettings& service = InstallService(server_.Url("/remote.json"));
  AdConfig& config = StartAdConfig();

  // The answer arrives in the background; the configuration takes it at its next look.
  ASSERT_TRUE(PumpMainThreadUntil([&] { return service.Count() > 0; }));
  ASSERT_TRUE(RunUntilReady(config));
  ASSERT_NE(config.RemoteConfig(), nullptr);
  EXPECT_EQ(config.RemoteConfig()->GetMode(), RemoteMode::Engine);
  EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_pop", 0), 5);  // shipped: 3
  EXPECT_TRUE(config.adSwitchMenu);                                                // shipped: 0
  EXPECT_TRUE(config.showBanner);
  EXPECT_EQ(config.retry_times, 4);
  EXPECT_EQ(config.video_menu, 7);
  EXPECT_EQ(config.show_interval, 2);
}

TEST_F(RemoteAdConfigTest, StartWithoutNetworkUsesTheLastGoodAnswerAtOnce) {
  server_.SetJson("/remote.json", kServed);
  {
    engine::HttpRemoteSettings earlier(server_.Url("/remote.json"), &harness_.prefs(), &loader_);
    ASSERT_TRUE(PumpMainThreadUntil([&] { return !earlier.Fetching(); }));
    ASSERT_GT(earlier.Count(), 0);
  }
  server_.SetReply("/remote.json", {500, "down"});
  engine::HttpRemoteSettings& service = InstallService(server_.Url("/remote.json"));
  // The service starts with the program and reads its cache in the background, long before
  // the ad layer starts.
  ASSERT_TRUE(PumpMainThreadUntil([&] { return service.Count() > 0; }));
  AdConfig& config = StartAdConfig();
  ASSERT_TRUE(harness_.RunUntil([&] { return config.ready; }, 5));  // no second's wait
  EXPECT_EQ(config.RemoteConfig()->GetMode(), RemoteMode::Engine);
  EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_pop", 0), 5);
}

TEST_F(RemoteAdConfigTest, UnconfiguredServiceLeavesTheShippedTable) {
  InstallService("");
  AdConfig& config = StartAdConfig();
  ASSERT_TRUE(RunUntilReady(config));
  ASSERT_NE(config.RemoteConfig(), nullptr);
  EXPECT_EQ(config.RemoteConfig()->GetMode(), RemoteMode::Local);
  EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_pop", 0), 3);
  EXPECT_FALSE(config.adSwitchMenu);
  EXPECT_EQ(server_.Connections(), 0);
}

}  // namespace
