// The real game under Xvfb with a private session bus and our own notification server: the
// reminders are scheduled with the switch on, one due during the run is shown with its title
// and text, the options switch cancels them and a later start schedules them again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/DesktopLocalNotifications.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/services/SystemClock.h"
#include "tests/app/reminders/GameRun.h"
#include "tests/app/reminders/NotificationServer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAquariumText = "Your fish have made coins for you!";

std::vector<int> StoredIds(const std::string& dataDir) {
  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(dataDir);
  const engine::NotificationSchedule stored = engine::DesktopLocalNotifications::LoadStored(prefs.get());
  std::vector<int> ids;
  for (const engine::LocalNotification& n : stored.Entries()) ids.push_back(n.id);
  return ids;
}

// What an earlier run left: the aquarium's reminder due a few seconds into this run, and one
// that fell due while the game was closed.
void SeedEarlierRun(const std::string& dataDir) {
  fs::create_directories(dataDir);
  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(dataDir);
  const int64_t now = engine::SystemClock().Now().UnixSeconds();
  engine::NotificationSchedule schedule;
  schedule.Put({10, "Solitaire", kAquariumText, now + 6, 0, 1, {}});
  schedule.Put({20, "Solitaire", "This one is late", now - 60, 0, 1, {}});
  prefs->SetString(engine::DesktopLocalNotifications::kScheduleKey, schedule.ToJson());
}

TEST(RemindersRun, ScheduledShownCancelledAndScheduledAgainWithTheSameIdentifiers) {
  ASSERT_TRUE(NotificationServer::DaemonAvailable()) << "dbus-daemon is not installed (scripts/setup.sh installs it)";
  NotificationServer server;
  ASSERT_FALSE(server.address().empty()) << server.error();
  const std::string out = REMINDERS_OUT_DIR;
  const std::string dataDir = out + "/data_reminders";
  fs::remove_all(dataDir);
  SeedEarlierRun(dataDir);
  const std::vector<std::string> bus{"DBUS_SESSION_BUS_ADDRESS=" + server.address()};
  const std::vector<int> reminders{86400, 259200, 432000, 1296000, 1728000, 2160000};
  const std::string assets = AssetsWithLocalConfiguration(out);

  // The switch is on for a new player: the reminders are scheduled, the aquarium's is shown.
  const std::string log1 = out + "/reminders_1.log";
  ASSERT_EQ(RunGame(bus, {"--data-dir", dataDir, "--frames", "480"}, log1, assets), 0) << ReadText(log1 + ".out");
  const std::vector<NotificationServer::Shown> shown = server.Received();
  ASSERT_EQ(shown.size(), 1u) << ReadText(log1);
  EXPECT_EQ(shown[0].summary, "Solitaire");
  EXPECT_EQ(shown[0].body, kAquariumText);
  EXPECT_EQ(StoredIds(dataDir), reminders) << "the shown one and the late one are gone";
  const std::string text1 = ReadText(log1);
  EXPECT_NE(text1.find("1 fell due while the game was closed"), std::string::npos);
  EXPECT_NE(text1.find("Notification:OnNotificationsReceived"), std::string::npos);

  // The next start schedules them again; the switch turned off in the options cancels them.
  const std::string log2 = out + "/reminders_2.log";
  const std::vector<std::string> switchOff{
      "--data-dir", dataDir, "--frames", "420", "--script", std::string(REMINDERS_SCRIPTS) + "/switch_off.script"};
  ASSERT_EQ(RunGame(bus, switchOff, log2, assets), 0) << ReadText(log2 + ".out");
  const std::string text2 = ReadText(log2);
  for (int id : reminders) {
    EXPECT_NE(text2.find("SetOneTimeNotification : " + std::to_string(id)), std::string::npos) << id;
  }
  EXPECT_NE(text2.find("NotificationManager SetNotificationsEnabled : False"), std::string::npos) << text2;
  EXPECT_TRUE(StoredIds(dataDir).empty());

  // Off at the start, nothing is scheduled; on again, the same identifiers come back.
  const std::string log3 = out + "/reminders_3.log";
  const std::vector<std::string> switchOn{
      "--data-dir", dataDir, "--frames", "420", "--script", std::string(REMINDERS_SCRIPTS) + "/switch_on.script"};
  ASSERT_EQ(RunGame(bus, switchOn, log3, assets), 0) << ReadText(log3 + ".out");
  const std::string text3 = ReadText(log3);
  EXPECT_NE(text3.find("NotificationManager init IsNtfOn : False"), std::string::npos);
  EXPECT_NE(text3.find("NotificationManager SetNotificationsEnabled : True"), std::string::npos);
  EXPECT_EQ(StoredIds(dataDir), reminders);
  EXPECT_EQ(server.Received().size(), 1u) << "nothing else was shown";
}

}  // namespace
