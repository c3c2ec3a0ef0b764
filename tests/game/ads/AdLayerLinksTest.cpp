// The framework settings asset and the scene's hook that starts the ad configuration from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/ads/AdConfig.h"
#include "game/screens/AdLayerLinks.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBSdkSettings.h"
#include "game/screens/UIControlHooks.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;

// Two kinds of bad input are told apart. A number that is no known mode, such as 7 or -1, still
// gives readable settings with the mode left at Engine, while a member of the wrong JSON kind
// makes the whole text unreadable.
TEST(QBSdkSettings, ReadsTheMembersGivenAndKeepsTheDefaultsOfTheRest) {
  struct Case {
    const char* text;
    bool readable;
    RemoteMode mode;
    bool debugLog;
    const char* url;
  } cases[] = {
      {R"({})", true, RemoteMode::Engine, true, ""},
      {R"({"remoteConfigMode":1,"isDebugLogEnable":false})", true, RemoteMode::Local, false, ""},
      {R"({"remoteConfigMode":0})", true, RemoteMode::Undefine, true, ""},
      {R"({"remoteConfigMode":7})", true, RemoteMode::Engine, true, ""},  // unknown mode
      {R"({"remoteConfigMode":-1})", true, RemoteMode::Engine, true, ""},
      {R"({"remoteSettingsUrl":"https://cfg.example/app.json","extra":[1]})", true, RemoteMode::Engine, true,
       "https://cfg.example/app.json"},
      {R"({"isDebugLogEnable":"yes"})", false, RemoteMode::Engine, true, ""},  // a member of the wrong kind
      {R"({"remoteConfigMode":"Local"})", false, RemoteMode::Engine, true, ""},
      {"null", false, RemoteMode::Engine, true, ""},
      {"not json", false, RemoteMode::Engine, true, ""},
      {"", false, RemoteMode::Engine, true, ""},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    const std::optional<QBSdkSettings> settings = QBSdkSettings::Parse(c.text);
    ASSERT_EQ(settings.has_value(), c.readable) << c.text;
    // Unreadable text has to leave a warning as well as an empty result; the value checks below
    // need settings, so the case ends here.
    if (!settings) {
      EXPECT_TRUE(log.Contains(LogChannel::Warning, "QBSdkSettings")) << c.text;
      continue;
    }
    EXPECT_EQ(settings->remoteConfigMode, c.mode) << c.text;
    EXPECT_EQ(settings->isDebugLogEnable, c.debugLog) << c.text;
    EXPECT_EQ(settings->remoteSettingsUrl, c.url) << c.text;
    // No case sets these two members, so both lines check defaults, even where other members were
    // given.
    EXPECT_FALSE(settings->isForceAdLocalConfig);
    EXPECT_TRUE(settings->isExceptionLogEnable);
  }
}

// The shared instance is dropped at both ends, so the asset is read under this root and nothing
// loaded here carries over to a later test.
TEST(QBSdkSettings, TheShippedAssetAsksForTheRemoteSettingsAndFetchesNothing) {
  ads_test::AssetsRootScope root;
  QBSdkSettings::ResetInstance();
  const std::optional<QBSdkSettings>& settings = QBSdkSettings::Instance();
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->remoteConfigMode, RemoteMode::Engine);
  EXPECT_EQ(settings->remoteSettingsUrl, "");
  EXPECT_FALSE(settings->isLogEnable);
  QBSdkSettings::ResetInstance();
}

// An assets folder holding only these framework settings.
class SettingsAssets {
 public:
  explicit SettingsAssets(const std::string& text) : scratch_("adcfg-settings-assets"), dir_(scratch_.path()) {
    std::filesystem::create_directories(dir_ / "QBSdk");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it.
    std::ofstream(dir_ / "QBSdk/Settings.json") << text;
    // The shipped table as well, so that a Local start has something to read.
    std::filesystem::create_directories(dir_ / "Text");
    std::filesystem::copy_file(std::filesystem::path(SOLITAIRE_ASSETS_DIR) / "Text/default", dir_ / "Text/default",
                               std::filesystem::copy_options::overwrite_existing);
    QBSdkSettings::ResetInstance();
  }
  // The destructor body runs before the members are destroyed, so the shared settings are dropped
  // while the folder still belongs to this object.
  ~SettingsAssets() { QBSdkSettings::ResetInstance(); }
  std::string path() const { return dir_.string(); }

 private:
  // Must stay declared before dir_, whose initializer calls scratch_.path(); members are
  // initialized in declaration order.
  ads_test::ScratchDir scratch_;
  std::filesystem::path dir_;
};

// The assets are written first and the root is pointed at them before the hook runs, because the
// hook reads the settings through that root.
TEST(LinkAdLayer, TheLoadingStepAppliesTheSettingsModeAndStartsTheConfiguration) {
  SettingsAssets assets(R"({"remoteConfigMode":1})");
  ads_test::AssetsRootScope root(assets.path());
  engine::testing::Harness harness;
  UIControlHooks hooks;
  LinkAdLayer(hooks);
  ASSERT_TRUE(hooks.initAdLogic);
  hooks.initAdLogic(nullptr, [] { return true; });
  EXPECT_EQ(AdSdk::REMOTECONFIG_MODE, RemoteMode::Local);
  // The asset gives just the mode, so the True and False values in this line are the defaults of
  // the other members.
  EXPECT_TRUE(
      harness.log().Contains("Setting, isDebugLogEnable : True , isInfoLogEnable : True , isWarringLogEnable : True , "
                             "isExceptionLogEnable : True , remoteConfigMode : Local , isAdmobOpenbidding : False"));
  ASSERT_NE(AdConfig::Instance(), nullptr);
  EXPECT_TRUE(AdConfig::Instance()->ready) << "Local mode reads the shipped table at once";
}

TEST(LinkAdLayer, WithoutTheSettingsAssetTheModeStaysAsItWas) {
  const ads_test::ScratchDir empty("adcfg-links-no-assets");
  ads_test::AssetsRootScope root(empty.str());
  QBSdkSettings::ResetInstance();
  engine::testing::Harness harness;
  ApplyQBSdkSettings();
  // The test sets no mode itself, so it relies on Engine being in place when it begins.
  EXPECT_EQ(AdSdk::REMOTECONFIG_MODE, RemoteMode::Engine);
  EXPECT_TRUE(harness.log().Contains("InitSetting..."));
  // The comma and space matter: "InitSetting..." also contains "Setting", and a shorter search
  // text would match it.
  EXPECT_FALSE(harness.log().Contains("Setting, "));
  QBSdkSettings::ResetInstance();
}

// The hook is filled before linking, so a count of 1 shows that the call still reaches the test's
// own function.
TEST(LinkAdLayer, AHookTheFullBootstrapFilledIsLeftAlone) {
  UIControlHooks hooks;
  int calls = 0;
  hooks.initAdLogic = [&](engine::Node*, std::function<bool()>) { ++calls; };
  LinkAdLayer(hooks);
  hooks.initAdLogic(nullptr, nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
