// The settings of `--ads test`: the file that scripts use to set the network up, and the
// configuration it runs with.
#include "app/TestAds.h"

#include <gtest/gtest.h>

#include "app/Options.h"
#include "engine/resources/Resources.h"

namespace {

// The map is filled before parsing to show that the file's config object is merged into it:
// ad_opts is replaced and age_opts, which the file does not mention, keeps its value.
TEST(TestAds, TheSettingsFileSetsTheNetworkAndOverridesConfigurationKeys) {
  engine::TestAdNetworkSettings settings;
  std::map<std::string, std::string> configuration{{"ad_opts", "banner_on=1"}, {"age_opts", "forchild=18"}};
  std::string error;
  ASSERT_TRUE(TestAds::ParseSettings(
      R"({"loadDelaySeconds":0.25,"fillRate":0.5,"fillByFormat":{"rewarded_video":0},"failureCodes":[2,3],
          "videoSeconds":4,"interstitialSeconds":1,"seed":9,"config":{"ad_opts":"banner_on=0"}})",
      settings, configuration, error))
      << error;
  EXPECT_EQ(settings.loadDelaySeconds, 0.25);
  // An entry in fillByFormat wins over fillRate even when it is 0; the banner has no entry and
  // falls back to the general 0.5.
  EXPECT_EQ(settings.FillFor(engine::AdFormat::RewardedVideo), 0);
  EXPECT_EQ(settings.FillFor(engine::AdFormat::Banner), 0.5);
  EXPECT_EQ(settings.failureCodes, (std::vector<int>{2, 3}));
  EXPECT_EQ(settings.videoSeconds, 4);
  EXPECT_EQ(settings.seed, 9u);
  EXPECT_EQ(configuration["ad_opts"], "banner_on=0");
  EXPECT_EQ(configuration["age_opts"], "forchild=18") << "keys the file leaves out stay";
}

TEST(TestAds, AWrongSettingsFileIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // One mistake per row, from the wrong top-level type down to a wrong value inside config. The
  // last row shows that an unknown key is refused and not skipped, so a misspelt setting cannot
  // pass unnoticed.
  const Case cases[] = {
      {"[1]", "is not a JSON object"},
      {R"({"fillRate":2})", "fillRate wants a number from 0 to 1"},
      {R"({"fillByFormat":{"video":1}})", "unknown format \"video\""},
      {R"({"failureCodes":[]})", "failureCodes wants a list"},
      {R"({"config":{"ad_opts":1}})", "config: ad_opts wants a parameter string"},
      {R"({"fill":1})", "unknown setting \"fill\""},
  };
  for (const Case& c : cases) {
    // Fresh objects for each row, so neither a setting nor an error text carries over.
    engine::TestAdNetworkSettings settings;
    std::map<std::string, std::string> configuration;
    std::string error;
    EXPECT_FALSE(TestAds::ParseSettings(c.text, settings, configuration, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
  }
}

TEST(TestAds, TheTestConfigurationTurnsEveryFormatOnOverTheShippedTable) {
  const std::string previous = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  const std::map<std::string, std::string> configuration = TestAds::TestConfiguration();
  // The root is put back before the expectations, since at() throws on an absent key and would
  // skip anything after it. The map is a copy and does not depend on the root.
  engine::Resources::SetAssetsRoot(previous);
  // Position 0 means the value begins with these switches; more parameters may follow them.
  EXPECT_EQ(configuration.at("ad_opts").find("banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1"), 0u);
  EXPECT_NE(configuration.at("app_opts").find("resume_ad=3"), std::string::npos);
  EXPECT_NE(configuration.at("openad_id").find("admob=test-app-open"), std::string::npos);
  EXPECT_EQ(configuration.at("age_opts"), "forchild=18") << "from the shipped table";
}

TEST(TestAds, AMissingSettingsFileStopsTheStart) {
  Options options;
  // Ad settings without test ads are refused on the command line, so both fields are set here as a
  // parsed line would have them.
  options.testAds = true;
  options.adsSettings = "/nonexistent/ads.json";
  std::string error;
  // Create returns null and explains itself through error, so the caller can tell a bad file from
  // a working setup.
  EXPECT_EQ(TestAds::Create(options, error), nullptr);
  EXPECT_NE(error.find("cannot read the ad settings file /nonexistent/ads.json"), std::string::npos);
}

}  // namespace
