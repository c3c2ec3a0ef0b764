/*
 * Runs NotificationManager against the harness's in-memory notification service and checks what
 * ends up scheduled, which events are sent and what is logged. The Reminders fixture feeds the
 * manager through two callbacks, one for the configuration and one for the player's setting, and
 * both read fixture members, so a test can change an answer while the manager is running. Start()
 * initialises the singleton and runs one frame, so anything that has to be in place at start is
 * set before it.
 */
#include "game/player/NotificationManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/MemoryLocalNotifications.h"
#include "engine/services/Services.h"
#include "game/foundation/SingletonRegistry.h"
#include "tests/support/Harness.h"
#include "tests/support/game/FrameworkEvents.h"

namespace {

using engine::LocalNotification;

using game_testing::FrameworkEvents;

// The manager on the harness's in-memory service; the player's switch and text are the test's.
struct Reminders {
  // The lambda reads the member when it is called, not when it is installed, so a test may fill in
  // or replace the configuration after Start(). The parameter hides the member of the same name,
  // hence the explicit this->.
  explicit Reminders(std::optional<NotificationConfig> config = NotificationConfig{}) {
    harness.AddTeardown([] { SingletonRegistry::ResetAll(); });
    NotificationManager::configSource = [this] { return this->config; };
    this->config = std::move(config);
  }
  // The source is static and its lambda holds this fixture's address, so it must be cleared before
  // the members go.
  ~Reminders() { NotificationManager::configSource = nullptr; }

  // The setting is also looked up on each call. The frame after Init gives the set-up a chance to
  // run; with a configuration at hand the schedule is complete when this returns.
  NotificationManager& Start() {
    NotificationManager* manager = NotificationManager::Instance();
    manager->Init([this] { return setting; });
    harness.RunFrame();
    return *manager;
  }
  std::vector<LocalNotification> Scheduled() { return harness.notifications().Scheduled(); }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const LocalNotification& n : Scheduled()) ids.push_back(n.id);
    return ids;
  }
  int64_t Now() { return harness.clock().Now().UnixSeconds(); }

  engine::testing::Harness harness;  // 2024-06-15 10:00:00
  FrameworkEvents events;
  // An empty value means the configuration has not arrived yet, which differs from a default one.
  std::optional<NotificationConfig> config;
  QBNotificationSetting setting{true, ""};
};

bool IsBuiltIn(const NotificationManager& manager, const std::string& text) {
  return std::find(manager.nofictionText.begin(), manager.nofictionText.end(), text) != manager.nofictionText.end();
}

TEST(NotificationManager, TheDefaultScheduleIsSixRemindersKeyedByTheirDelay) {
  Reminders reminders;
  NotificationManager& manager = reminders.Start();
  ASSERT_TRUE(manager.ready());
  const std::vector<LocalNotification> scheduled = reminders.Scheduled();
  // Each identifier is the delay in seconds: 86400 is 24 hours, 259200 is 72, and the rest are 5,
  // 15, 20 and 25 days. With the clock at 10:00 on 15 June, identifier 86400 fires at 10:00 on 16
  // June.
  ASSERT_EQ(reminders.Ids(), (std::vector<int>{86400, 259200, 432000, 1296000, 1728000, 2160000}));
  for (const LocalNotification& n : scheduled) {
    SCOPED_TRACE(n.id);
    EXPECT_EQ(n.fireAt, reminders.Now() + n.id);
    EXPECT_EQ(n.repeatSeconds, 0);
    EXPECT_EQ(n.title, "Solitaire");
    EXPECT_TRUE(IsBuiltIn(manager, n.text)) << n.text;
    EXPECT_EQ(n.badge, 1);
    EXPECT_TRUE(n.userData.empty());
  }
  EXPECT_EQ(reminders.harness.notifications().badge, 0) << "the app badge is cleared at start";
  EXPECT_EQ(reminders.events.names, (std::vector<std::string>{"Notification:NtfOn"}));
  EXPECT_TRUE(reminders.harness.log().Contains("Init...NotificationManager Ready"));
}

TEST(NotificationManager, TheConfiguredScheduleAndItsBadEntries) {
  const int64_t tomorrow = engine::DateTime{2024, 6, 16, 0, 0, 0, 0}.UnixSeconds();
  const int64_t now = engine::DateTime{2024, 6, 15, 10, 0, 0, 0}.UnixSeconds();
  struct Case {
    int exe;
    const char* timespan;
    std::vector<int> ids;
    std::vector<int64_t> fireAt;
    int64_t repeat;
  };
  // With exe 1 the numbers are delays in hours, each a one-off reminder: 48 gives 48 * 3600 =
  // 172800, which is both identifier and delay. 999999999 hours in seconds would not fit a 32-bit
  // int. With exe 2 they are hours of the day for one daily reminder with identifier 1, starting
  // tomorrow even if the hour is still ahead today: 18 fires on the 16th although it is only
  // 10:00. An empty list keeps the current hour, so it fires exactly 86400 seconds on. The other
  // exe values here schedule nothing.
  const Case cases[] = {
      {1, "48,abc,96", {172800, 345600}, {now + 172800, now + 345600}, 0},
      {1,
       " 12 ,, -5,0,999999999",
       {43200},
       {now + 43200},
       0},  // blanks trimmed; none, negative, zero, overflow skipped
      {1, "x", {}, {}, 0},
      {2, "", {1}, {now + 86400}, 86400},
      {2, "0,9", {1}, {tomorrow + 9 * 3600}, 86400},      // 0 equals the starting hour and is skipped
      {2, "25", {}, {}, 0},                               // 25 reads as 0, which is skipped
      {2, "7,oops", {1}, {tomorrow + 18 * 3600}, 86400},  // unreadable is 18; one identifier, the last wins
      {0, "24", {}, {}, 0},
      {3, "24", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.exe) + " \"" + c.timespan + "\"");
    NotificationConfig config;
    config.exe = c.exe;
    config.timespan = c.timespan;
    // A new fixture for each case, so no reminder from the previous one remains.
    Reminders reminders(config);
    reminders.Start();
    EXPECT_EQ(reminders.Ids(), c.ids);
    std::vector<int64_t> fireAt;
    for (const LocalNotification& n : reminders.Scheduled()) {
      fireAt.push_back(n.fireAt);
      EXPECT_EQ(n.repeatSeconds, c.repeat);
    }
    EXPECT_EQ(fireAt, c.fireAt);
  }
}

TEST(NotificationManager, TheRemindersWaitForTheConfigurationAndCarryItsLinks) {
  Reminders reminders(std::nullopt);
  reminders.Start();
  reminders.harness.RunSeconds(1);
  EXPECT_TRUE(reminders.Scheduled().empty()) << "the configuration is not ready yet";
  NotificationConfig config;
  config.timespan = "24";
  config.img = "https://example.com/a.png";
  config.open = "https://example.com/open";
  reminders.config = config;
  // The waiting set-up notices the configuration by itself; nothing calls the manager again.
  reminders.harness.RunSeconds(0.1f);
  ASSERT_EQ(reminders.Ids(), (std::vector<int>{86400}));
  EXPECT_EQ(reminders.Scheduled()[0].userData,
            (std::map<std::string, std::string>{{"image_url", config.img}, {"open_url", config.open}}));
}

TEST(NotificationManager, SwitchingOffWhileTheSetUpWaitsForTheConfigurationSchedulesNothing) {
  Reminders reminders(std::nullopt);
  NotificationManager& manager = reminders.Start();
  // Both sides change, as in the game: the callback's answer and the call that tells the manager.
  // The configuration arriving afterwards must not revive the pending set-up.
  reminders.setting.on = false;
  manager.SetNotificationsEnabled(false);
  reminders.config = NotificationConfig{};
  reminders.harness.RunSeconds(1);
  EXPECT_TRUE(reminders.Scheduled().empty());
}

TEST(NotificationManager, ThePlayersSwitchCancelsAndSchedulesAgainWithTheSameIdentifiers) {
  Reminders reminders;
  reminders.setting.on = false;
  NotificationManager& manager = reminders.Start();
  EXPECT_TRUE(reminders.Scheduled().empty()) << "switched off at start: nothing is scheduled";
  manager.SetOneNotification(10, "Your fish made coins", 2);
  EXPECT_TRUE(reminders.Scheduled().empty()) << "nor by identifier";

  reminders.setting.on = true;
  manager.SetNotificationsEnabled(true);
  // Scheduling after switching on is checked a frame later, while the cancelling below is expected
  // at once, without a frame.
  reminders.harness.RunFrame();
  const std::vector<int> first = reminders.Ids();
  EXPECT_EQ(first.size(), 6u);
  EXPECT_TRUE(manager.IsNotificationsEnabled());

  reminders.setting.on = false;
  manager.SetNotificationsEnabled(false);
  EXPECT_TRUE(reminders.Scheduled().empty());
  EXPECT_FALSE(manager.IsNotificationsEnabled());

  reminders.setting.on = true;
  manager.SetNotificationsEnabled(true);
  reminders.harness.RunFrame();
  EXPECT_EQ(reminders.Ids(), first);
  EXPECT_EQ(reminders.events.names, (std::vector<std::string>{"Notification:NtfOff", "Notification:NtfOn",
                                                              "Notification:NtfOff", "Notification:NtfOn"}));
}

TEST(NotificationManager, ASingleNotificationByIdentifierIsScheduledReplacedAndCancelled) {
  Reminders reminders;
  // An exe of 0 leaves the regular schedule empty, so identifier 10 is the only entry to look at.
  reminders.config->exe = 0;
  NotificationManager& manager = reminders.Start();
  manager.SetOneNotification(10, "Your fish made coins", 2);
  // The last argument is in hours. Using the identifier again replaces the entry, so the delay is
  // 3 * 3600 = 10800 seconds and not the earlier 7200.
  manager.SetOneNotification(10, "Your fish made more coins", 3);
  ASSERT_EQ(reminders.Ids(), (std::vector<int>{10}));
  const LocalNotification n = reminders.Scheduled()[0];
  EXPECT_EQ(n.text, "Your fish made more coins");
  EXPECT_EQ(n.fireAt, reminders.Now() + 3 * 3600);
  EXPECT_EQ(n.title, "Solitaire");
  manager.CancelOneNotification(10);
  EXPECT_TRUE(reminders.Scheduled().empty());
}

TEST(NotificationManager, ThePlayersOwnTextReplacesTheBuiltInOnes) {
  Reminders reminders;
  reminders.setting.nofictionText = "Come back!";
  reminders.Start();
  for (const LocalNotification& n : reminders.Scheduled()) EXPECT_EQ(n.text, "Come back!");
}

TEST(NotificationManager, WithoutAServiceItReportsTheFailureAndDoesNothing) {
  engine::MemoryLocalNotifications none(false);  // outlives the manager, which lets go of it at the end
  Reminders reminders;
  // Swapped in before Start(), so that Init meets the unavailable service.
  engine::Services::Current().notifications = &none;
  NotificationManager& manager = reminders.Start();
  EXPECT_FALSE(manager.ready());
  // The player's switch is reported even though the set-up then fails.
  EXPECT_EQ(reminders.events.names, (std::vector<std::string>{"Notification:NtfOn", "Notification:InitFailed"}));
  EXPECT_TRUE(reminders.harness.log().Contains("Init...NotificationManager Failed!"));
  manager.SetNotificationsEnabled(true);
  manager.SetOneNotification(10, "x", 1);
  reminders.harness.RunFrame();
  EXPECT_TRUE(none.Scheduled().empty());
  EXPECT_FALSE(manager.IsNotificationsEnabled());
}

TEST(NotificationManager, ShownAndClickedNotificationsAreReported) {
  Reminders reminders;
  reminders.Start();
  // Drops the event sent at start, leaving just those of delivery and click.
  reminders.events.names.clear();
  // The time is exactly that of the first reminder, which counts as due; the next one is two days
  // later, so one is delivered.
  const std::vector<LocalNotification> shown = reminders.harness.notifications().DeliverDue(reminders.Now() + 86400);
  ASSERT_EQ(shown.size(), 1u);
  reminders.harness.notifications().Click(shown[0]);
  EXPECT_EQ(reminders.events.names,
            (std::vector<std::string>{"Notification:OnNotificationsReceived", "Notification:OnNotificationClicked"}));
  EXPECT_TRUE(reminders.harness.log().Contains(shown[0].text + " received/triggered"));
  EXPECT_TRUE(reminders.harness.log().Contains(shown[0].text + " clicked"));
}

}  // namespace
