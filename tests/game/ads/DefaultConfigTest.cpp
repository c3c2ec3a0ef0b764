// The shipped configuration table: its loader on hand-made texts, and the table the game ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdUtils.h"
#include "game/ads/DefaultConfig.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using engine::LogChannel;
using Table = std::map<std::string, std::string>;

// Feeds small hand-written tables to ParseTable, then runs the whole provider through Init, Ready
// and GetValue on a missing resource, an unusable one and the shipped one. Init reads below the
// current assets root, so those tests set up an AssetsRootScope first. Where a ScratchDir is used,
// it is declared before the scope, so the root is put back before the folder is deleted. Values
// come out as raw parameter strings, which the AdConfig functions split and convert.
Table Parse(const std::string& text) {
  Table params;
  DefaultConfig::ParseTable(text, params);
  return params;
}

TEST(DefaultConfigTable, HeaderSkippedKeyAndThirdFieldStoredLaterLinesWin) {
  engine::LogCapture log;
  const Table table = Parse(
      "app_opts,header,never=1\n"
      "app_opts,rate prompt,rate_pop=3\n"
      "ad_opts,formats,banner_on=1;full_on=0,extra\n"
      "app_opts,again,rate_pop=5\n"
      "empty_value,nothing here,");
  // Only commas separate fields, so "banner_on=1;full_on=0" stays whole and the fourth field,
  // "extra", is dropped. A third field that is empty still stores its key.
  EXPECT_EQ(table, (Table{{"app_opts", "rate_pop=5"}, {"ad_opts", "banner_on=1;full_on=0"}, {"empty_value", ""}}));
  // Each stored line is logged as it is read, so rate_pop=3 shows up here although the later line
  // replaces it with 5 in the table.
  EXPECT_TRUE(log.Contains(LogChannel::Info, "DefaultConfig init key: app_opts, val: rate_pop=3"));
  EXPECT_TRUE(log.Contains(LogChannel::Info, "DefaultConfig init key: empty_value, val: "));
  EXPECT_EQ(log.Count(LogChannel::Warning), 0u);
}

// Lines are cut at the line feed only, so with "\r\n" ends the "\r" belongs to the last field,
// which here is the value.
TEST(DefaultConfigTable, CarriageReturnLineEndsStayInTheValues) {
  const Table table = Parse("key,description,value\r\napp_opts,x,rate_pop=3\r\nage_opts,y,forchild=16\r\n");
  EXPECT_EQ(table.at("app_opts"), "rate_pop=3\r");
  EXPECT_EQ(table.at("age_opts"), "forchild=16\r");
  // Numbers still read (white space around an integer is allowed); texts keep the "\r".
  EXPECT_EQ(AdConfig::GetOptAsInt(AdConfig::ParserParams2Dict(table.at("age_opts")), "forchild", 18), 16);
  EXPECT_EQ(AdConfig::GetOptAsString(AdConfig::ParserParams2Dict(table.at("app_opts")), "rate_pop", ""), "3\r");
}

TEST(DefaultConfigTable, EmptyAndShortLinesAreSkippedWithTheirLineNumber) {
  engine::LogCapture log;
  const Table table = Parse("header\n\napp_opts,x,rate_pop=3\nbroken line\nonly,two\n\r\nage_opts,y,forchild=16\n");
  EXPECT_EQ(table, (Table{{"app_opts", "rate_pop=3"}, {"age_opts", "forchild=16"}}));
  const std::vector<std::string> warnings = log.Texts(LogChannel::Warning);
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_NE(warnings[0].find("default line : 1 is empty!"), std::string::npos);
  EXPECT_NE(warnings[1].find("default line : 3 has 1 field(s)"), std::string::npos);
  EXPECT_NE(warnings[2].find("default line : 4 has 2 field(s)"), std::string::npos);
  EXPECT_NE(warnings[3].find("default line : 5 has 1 field(s)"), std::string::npos) << "a lone \\r is not empty";
  EXPECT_NE(warnings[4].find("default line : 7 is empty!"), std::string::npos) << "the text's final line feed";
}

TEST(DefaultConfigTable, AHeaderAloneOrNothingGivesAnEmptyTable) {
  EXPECT_TRUE(Parse("").empty());
  // This line has three good fields and would be stored anywhere else; its place as the first line
  // is what drops it.
  EXPECT_TRUE(Parse("key,description,value").empty());
}

TEST(DefaultConfig, MissingResourceLeavesItNotReadyAndAnswersNothing) {
  const ads_test::ScratchDir empty("adcfg-no-assets");
  ads_test::AssetsRootScope root(empty.str());
  engine::LogCapture log;
  DefaultConfig config;
  config.Init();
  // Init has to return normally without the resource; Ready is how a caller learns that there is
  // no table.
  EXPECT_FALSE(config.Ready());
  EXPECT_EQ(config.GetValue("app_opts"), "");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "Text/default"));
}

TEST(DefaultConfig, ATableWithNulBytesIsNotText) {
  const ads_test::ScratchDir dir("adcfg-binary-assets");
  std::filesystem::create_directories(dir.path() / "Text");
  {
    // The inner block closes the stream, so the bytes are on disk before Init reads them.
    std::ofstream out(dir.path() / "Text/default", std::ios::binary);
    // The zero byte is streamed as a separate char because a literal written as a C string would
    // end at it. Apart from that byte the table is well formed, so nothing else explains the
    // refusal.
    out << "key,d,v\napp_opts,x,rate_pop=3" << '\0' << "\n";
  }
  ads_test::AssetsRootScope root(dir.str());
  engine::LogCapture log;
  DefaultConfig config;
  config.Init();
  EXPECT_FALSE(config.Ready());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "is not text"));
}

// The table the game ships: read by the real loader, it is an offline configuration with the
// rate prompt on every third win and no ad network at all.
TEST(DefaultConfig, ShippedTableIsAnOfflineConfiguration) {
  ads_test::AssetsRootScope root;
  engine::LogCapture log;
  DefaultConfig config;
  config.Init();
  ASSERT_TRUE(config.Ready());
  EXPECT_EQ(log.Count(LogChannel::Warning), 0u) << "every line of the shipped table is well formed";

  auto opts = [&](const char* key) { return AdConfig::ParserParams2Dict(config.GetValue(key)); };
  // The fallbacks differ from the expected values here and in the checks below, so a key missing
  // from the shipped table fails instead of passing through its default.
  EXPECT_EQ(AdConfig::GetOptAsInt(opts("app_opts"), "rate_pop", 0), 3);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts("age_opts"), "forchild", 0), 18);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts("notification"), "exe", 0), 1);
  EXPECT_EQ(AdConfig::GetOptAsInt(opts("full_opts_extra"), "video_menu", 0), 10);
  // Falls back to -1, so a format has to be present and set to 0; leaving it out does not count as
  // off.
  for (const char* format : {"banner_on", "full_on", "rewardedvideo_on", "rvfull_on", "rect_on"})
    EXPECT_EQ(AdConfig::GetOptAsInt(opts("ad_opts"), format, -1), 0) << format;
  // Walks whatever names these keys hold, so a network added to the table later is checked without
  // a change here. An empty or non-numeric value reads as 0, which counts as off.
  for (const char* key : {"ad_provider", "adm_provider", "ad_break"}) {
    for (const auto& [name, value] : opts(key)) EXPECT_EQ(AdUtils::ParserInt(value, 0), 0) << key << " " << name;
  }
  // The "?" fallback tells an entry that is present but empty from one that is absent.
  EXPECT_EQ(AdConfig::GetOptAsString(opts("openad_id"), "admob", "?"), "");
  for (const auto& [key, value] : config.defaultParams) {
    // The size test keeps size() - 4 from wrapping around on short keys. A key such as openad_id
    // ends in "d_id" and does not match, which is why it has its own check above.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, "_ids") == 0) {
      for (const auto& [name, id] : AdConfig::ParserParams2Dict(value)) EXPECT_EQ(id, "") << key << " " << name;
    }
    EXPECT_EQ(value.find('\r'), std::string::npos) << key << " has a carriage return";
  }
}

}  // namespace
