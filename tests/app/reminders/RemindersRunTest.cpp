// The real game under Xvfb with a private session bus and our own notification server: the
// reminders are scheduled with the switch on, the aquarium's reminder the game scheduled is shown
// with its title and text when it falls due during a later run, the next start schedules the
// reminders again with the same identifiers, the options switch cancels them and turning it on
// again brings them back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/DesktopLocalNotifications.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/services/SystemClock.h"
#include "tests/app/reminders/GameRun.h"
#include "tests/app/reminders/NotificationServer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAquariumReminder = 10;

engine::NotificationSchedule Stored(const std::string& dataDir) {
  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(dataDir);
  return engine::DesktopLocalNotifications::LoadStored(prefs.get());
}

std::vector<int> StoredIds(const std::string& dataDir) {
  const engine::NotificationSchedule stored = Stored(dataDir);
  std::vector<int> ids;
  for (const engine::LocalNotification& n : stored.Entries()) ids.push_back(n.id);
  return ids;
}

// One that fell due while the game was closed, as an earlier run could have left it.
void SeedLateReminder(const std::string& dataDir) {
  fs::create_directories(dataDir);
  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(dataDir);
  const int64_t now = engine::SystemClock().Now().UnixSeconds();
  engine::NotificationSchedule schedule;
  schedule.Put({20, "Solitaire", "This one is late", now - 60, 0, 1, {}});
  prefs->SetString(engine::DesktopLocalNotifications::kScheduleKey, schedule.ToJson());
}

// The hour until the aquarium's reminder passes while the game is closed, but for a few seconds.
engine::LocalNotification BringAquariumReminderNear(const std::string& dataDir) {
  engine::NotificationSchedule schedule = Stored(dataDir);
  engine::LocalNotification reminder;
  for (const engine::LocalNotification& n : schedule.Entries())
    if (n.id == kAquariumReminder) reminder = n;
  reminder.fireAt = engine::SystemClock().Now().UnixSeconds() + 6;
  schedule.Put(reminder);
  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(dataDir);
  prefs->SetString(engine::DesktopLocalNotifications::kScheduleKey, schedule.ToJson());
  return reminder;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(RemindersRun, ScheduledShownCancelledAndScheduledAgainWithTheSameIdentifiers) {
  ASSERT_TRUE(NotificationServer::DaemonAvailable()) << "dbus-daemon is not installed (scripts/setup.sh installs it)";
  NotificationServer server;
  ASSERT_FALSE(server.address().empty()) << server.error();
  const std::string out = REMINDERS_OUT_DIR;
  const std::string dataDir = out + "/data_reminders";
  fs::remove_all(dataDir);
  SeedLateReminder(dataDir);
  const std::vector<std::string> bus{"DBUS_SESSION_BUS_ADDRESS=" + server.address()};
  const std::vector<int> reminders{86400, 259200, 432000, 1296000, 1728000, 2160000};
  std::vector<int> withAquarium{kAquariumReminder};
  withAquarium.insert(withAquarium.end(), reminders.begin(), reminders.end());
  const std::string assets = AssetsWithLocalConfiguration(out);
  const std::string scripts = REMINDERS_SCRIPTS;
  auto run = [&](const std::string& name, const std::string& frames, const std::string& script) {
    const std::string log = out + "/reminders_" + name + ".log";
    std::vector<std::string> arguments{"--data-dir", dataDir, "--frames", frames};
    if (!script.empty()) arguments.insert(arguments.end(), {"--script", scripts + "/" + script});
    EXPECT_EQ(RunGame(bus, arguments, log, assets), 0) << ReadText(log + ".out");
    return ReadText(log);
  };

  // A new player, the switch on: the reminders are scheduled, the free fish schedules the
  // aquarium's reminder an hour ahead, and the late one is dropped unseen.
  const std::string first = run("first", "540", "free_fish.script");
  EXPECT_TRUE(Has(first, "1 fell due while the game was closed")) << first;
  ASSERT_EQ(StoredIds(dataDir), withAquarium);
  EXPECT_TRUE(server.Received().empty());

  // The aquarium's reminder falls due during the next run and reaches the desktop as the game
  // wrote it; the start schedules the reminders again under the same identifiers.
  const engine::LocalNotification aquarium = BringAquariumReminderNear(dataDir);
  EXPECT_EQ(aquarium.text, "You get coins to collect in Seavale");
  const std::string second = run("second", "720", "");
  const std::vector<NotificationServer::Shown> shown = server.Received();
  ASSERT_EQ(shown.size(), 1u) << second;
  EXPECT_EQ(shown[0].summary, "Solitaire");
  EXPECT_EQ(shown[0].body, "You get coins to collect in Seavale");
  EXPECT_TRUE(Has(second, "Notification:OnNotificationsReceived"));
  for (int id : reminders) EXPECT_TRUE(Has(second, "SetOneTimeNotification : " + std::to_string(id))) << id;
  EXPECT_EQ(StoredIds(dataDir), reminders) << "the shown one is gone";

  // The switch turned off in the options cancels everything.
  const std::string third = run("switch_off", "420", "switch_off.script");
  EXPECT_TRUE(Has(third, "NotificationManager SetNotificationsEnabled : False")) << third;
  EXPECT_TRUE(StoredIds(dataDir).empty());

  // Off at the start, nothing is scheduled; on again, the same identifiers come back.
  const std::string fourth = run("switch_on", "420", "switch_on.script");
  EXPECT_TRUE(Has(fourth, "NotificationManager init IsNtfOn : False"));
  EXPECT_TRUE(Has(fourth, "NotificationManager SetNotificationsEnabled : True"));
  EXPECT_EQ(StoredIds(dataDir), reminders);
  EXPECT_EQ(server.Received().size(), 1u) << "nothing else was shown";
}

}  // namespace
