// A scripted first game of the real desktop binary writes its analytics events, in order, to
// the JSON-lines file in the data folder. It runs without a session bus, so the game also shows
// that it plays on without the desktop's notification service. With the local test network the
// ad events reach the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/services/JsonLinesAnalytics.h"
#include "tests/app/reminders/GameRun.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> EventIds(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> ids;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << line;
    if (!event.is_discarded()) ids.push_back(event.value("id", "?"));
  }
  return ids;
}

TEST(AnalyticsRun, AScriptedFirstGameWritesItsEventsInOrder) {
  const std::string out = REMINDERS_OUT_DIR;
  const std::string dataDir = out + "/data_analytics";
  fs::remove_all(dataDir);
  const std::string log = out + "/analytics.log";
  // Christmas Day, so that the daily challenge's event names its date.
  ASSERT_EQ(
      RunGame({"-DBUS_SESSION_BUS_ADDRESS", "-XDG_RUNTIME_DIR"},
              {"--data-dir", dataDir, "--frames", "2700", "--now", "2026-12-25T10:00:00", "--script", GAME_SCRIPT},
              log),
      0)
      << ReadText(log + ".out");
  const std::string text = ReadText(log);
  // The script ends in the aquarium, the daily deal untouched on the table.
  EXPECT_NE(text.find("Game at exit: score 0, moves 0, in play"), std::string::npos) << "the script played";
  EXPECT_NE(text.find("no desktop notification service"), std::string::npos);

  const std::vector<std::string> expected{
      "Notification:NtfOn",       // the notification manager starts with the switch on
      "Notification:InitFailed",  // but finds no notification service
      "FirstGame:start",          // the deal from the game menu
      "UIGameButton:Theme",
      "UseCardFront:2",  // reported as the theme screen closes, one kind per frame
      "UseCardBack:2",           "UseBg:fish bg 1",
      "Notification:NtfOn",  // the options dialog hands the stored switch to the manager as it opens
      "UIGameButton:Statistics", "Notification:NtfOn",
      "UIGameButton:Score",
      "FirstGame:lose",  // a new deal from the menu gives up the one in play
      "SecondGame:start",
      "SecondGame:lose",  // the same deal again from the menu
      "UIGameButton:Daily",      "DailyRecordInMonth12:25 day start",
      "UIGameButton:Seavale",
  };
  EXPECT_EQ(EventIds(dataDir + "/" + engine::JsonLinesAnalytics::kFileName), expected);

  // The test network's ads: each format is asked for and loaded, the banner shown, whatever the
  // order the network answers in.
  const std::string adsDir = out + "/data_analytics_ads";
  fs::remove_all(adsDir);
  ASSERT_EQ(RunGame({"-DBUS_SESSION_BUS_ADDRESS", "-XDG_RUNTIME_DIR"},
                    {"--data-dir", adsDir, "--frames", "240", "--ads", "test", "--ads-delay", "0.2"},
                    out + "/analytics_ads.log"),
            0);
  const std::vector<std::string> ads = EventIds(adsDir + "/" + engine::JsonLinesAnalytics::kFileName);
  auto at = [&](const std::string& id) { return std::find(ads.begin(), ads.end(), id) - ads.begin(); };
  for (const char* form : {"ADBanner", "ADInterstitial", "ADRewardVideo"}) {
    SCOPED_TRACE(form);
    const std::string request = std::string(form) + ":Request:admobm";
    const std::string loaded = std::string(form) + ":Loaded:admobm";
    ASSERT_LT(at(loaded), ads.size());
    EXPECT_LT(at(request), at(loaded));
  }
  EXPECT_LT(at("ADBanner:Loaded:admobm"), at("ADBanner:Open:admobm"));
  EXPECT_LT(at("ADOpen:Request:admob"), ads.size()) << "the app-open ad is loaded for a later return";

  // Switched off, nothing is kept.
  const std::string offDir = out + "/data_analytics_off";
  fs::remove_all(offDir);
  ASSERT_EQ(RunGame({}, {"--data-dir", offDir, "--frames", "60", "--no-analytics"}, out + "/analytics_off.log"), 0);
  EXPECT_FALSE(fs::exists(offDir + "/" + engine::JsonLinesAnalytics::kFileName));
}

}  // namespace
