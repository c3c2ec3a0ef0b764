// A scripted first game of the real desktop binary writes its analytics events, in order, to
// the JSON-lines file in the data folder. It runs without a session bus, so the game also shows
// that it plays on without the desktop's notification service.
#include <gtest/gtest.h>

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
  ASSERT_EQ(RunGame({"-DBUS_SESSION_BUS_ADDRESS", "-XDG_RUNTIME_DIR"},
                    {"--data-dir", dataDir, "--frames", "1260", "--script", GAME_SCRIPT}, log),
            0)
      << ReadText(log + ".out");
  const std::string text = ReadText(log);
  // The script ends on the new deal it asks for; the events below show the first game was played.
  EXPECT_NE(text.find("Game at exit: score 0, moves 0, in play"), std::string::npos) << "the script played";
  EXPECT_NE(text.find("no desktop notification service"), std::string::npos);

  const std::vector<std::string> expected{
      "Notification:NtfOn",       // the notification manager starts with the switch on
      "Notification:InitFailed",  // but finds no notification service
      "FirstGame:start",          // the deal from the game menu
      "UIGameButton:Theme",
      "Notification:NtfOn",  // the options dialog hands the stored switch to the manager as it opens
      "UIGameButton:Statistics",
      "FirstGame:lose",  // a new deal from the menu gives up the one in play
      "SecondGame:start",
  };
  EXPECT_EQ(EventIds(dataDir + "/" + engine::JsonLinesAnalytics::kFileName), expected);

  // Switched off, nothing is kept.
  const std::string offDir = out + "/data_analytics_off";
  fs::remove_all(offDir);
  ASSERT_EQ(RunGame({}, {"--data-dir", offDir, "--frames", "60", "--no-analytics"}, out + "/analytics_off.log"), 0);
  EXPECT_FALSE(fs::exists(offDir + "/" + engine::JsonLinesAnalytics::kFileName));
}

}  // namespace
