// The provider over the engine's remote-settings service.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/MemoryRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/ads/EngineRemoteConfig.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;

// Runs the provider against an in-memory settings service and checks its readiness, typed reads,
// log lines and update listener. Install copies the current services and swaps only the settings
// pointer, so everything else the harness set up stays in use. Tests that need the service call
// Install before Init, and the one for a platform without it leaves Install out. The harness is
// declared after remote and so is destroyed first, which puts the services back while remote still
// exists.
class EngineRemoteConfigTest : public ::testing::Test {
 protected:
  void Install(engine::RemoteSettings* settings) {
    engine::Services services = engine::Services::Current();
    services.remoteSettings = settings;
    engine::Services::Install(services);
  }
  engine::MemoryRemoteSettings remote;
  engine::testing::Harness harness;  // puts the services back when it ends
};

TEST_F(EngineRemoteConfigTest, APlatformWithoutTheServiceIsNeverReady) {
  EngineRemoteConfig config;
  config.Init();
  EXPECT_FALSE(config.Ready());
  EXPECT_EQ(config.GetValue("app_opts"), "");
  EXPECT_EQ(config.DoubleValue("x"), 0);
  EXPECT_FALSE(config.BoolValue("x"));
  EXPECT_TRUE(harness.log().Contains(LogChannel::Warning, "no remote settings"));
}

TEST_F(EngineRemoteConfigTest, ReadyOnceTheServiceHoldsASettingAndReadsItsTypedValues) {
  Install(&remote);
  EngineRemoteConfig config;
  config.Init();
  EXPECT_FALSE(config.Ready());
  EXPECT_FALSE(config.ready);

  remote.Set({{"app_opts", "rate_pop=5"}, {"delay", "1.5"}, {"flag", "true"}});
  EXPECT_TRUE(config.Ready());
  EXPECT_TRUE(config.ready);
  EXPECT_EQ(config.GetValue("app_opts"), "rate_pop=5");
  EXPECT_EQ(config.StringValue("missing"), "");
  EXPECT_DOUBLE_EQ(config.DoubleValue("delay"), 1.5);
  EXPECT_EQ(config.DoubleValue("app_opts"), 0) << "a text that is no number";
  EXPECT_TRUE(config.BoolValue("flag"));
  EXPECT_FALSE(config.BoolValue("app_opts"));
  EXPECT_TRUE(
      harness.log().Contains(LogChannel::Info, "EngineRemoteConfig StringValue key: app_opts, value: rate_pop=5"));
  // The log shows the parsed bool as "True", not the stored text "true".
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "EngineRemoteConfig BoolValue key: flag, value: True"));
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "EngineRemoteConfig DoubleValue key: delay, value: 1.5"));

  // Set replaces the whole content instead of merging, so an empty map takes away the three
  // settings from before.
  remote.Set({});
  EXPECT_FALSE(config.Ready()) << "readiness follows what the service holds";
}

TEST_F(EngineRemoteConfigTest, UpdatesAreReportedOnceAndNotAfterTheProviderIsGone) {
  Install(&remote);
  auto config = std::make_unique<EngineRemoteConfig>();
  config->Init();
  config->Init();  // subscribes once only
  remote.Set({{"a", "1"}, {"b", "2"}});
  // One Set with two settings makes one line with count 2. A second subscription from the repeated
  // Init would make it two lines.
  EXPECT_EQ(harness.log().Texts(LogChannel::Info).size(), 1u);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "EngineRemoteConfig HandleRemoteSettings count: 2"));

  config.reset();
  // Cleared after the provider is gone, so the zero below speaks only for the Set that follows.
  harness.log().Clear();
  remote.Set({{"a", "1"}});  // the listener the service keeps must not reach the freed provider
  EXPECT_EQ(harness.log().Texts(LogChannel::Info).size(), 0u);
}

}  // namespace
