// The platform steps of the bootstrap: the cloud platform's check decides which analytics
// services there are, and the notification step hands the player's switch to the manager.
#include "game/platform/PlatformStartup.h"

#include <gtest/gtest.h>

#include "engine/services/CloudAnalytics.h"
#include "game/foundation/SingletonRegistry.h"
#include "game/platform/AnalyticsManager.h"
#include "tests/support/Harness.h"

namespace {

using Mode = AnalyticsAbstract::Mode;

// Puts a chosen cloud service into a fresh harness and runs the bootstrap steps against it; a null
// pointer stands for having no platform. The harness member is built before the constructor body
// although it is declared last, so the body can already use it.
struct Startup {
  explicit Startup(engine::CloudAnalytics* cloud) {
    harness.AddTeardown([] { SingletonRegistry::ResetAll(); });
    // Copies the current set and replaces one slot, so the other services stay as they were.
    engine::Services services = engine::Services::Current();
    services.cloudAnalytics = cloud;
    engine::Services::Install(services);
  }
  // The bootstrap's order: the check, then analytics with its answer.
  AnalyticsManager& Run() {
    // The test asserts isReady right after Run with no frame in between, so the callback must have
    // run by the time CheckDependencies returns.
    PlatformStartup::CheckDependencies([](bool firebaseReady) { PlatformStartup::InitAnalytics(firebaseReady); });
    return *AnalyticsManager::Instance();
  }
  std::vector<Mode> Modes() {
    std::vector<Mode> modes;
    for (const auto& service : AnalyticsManager::Instance()->analyticsList) modes.push_back(service->GetMode());
    return modes;
  }

  engine::testing::Harness harness;
};

TEST(PlatformStartup, TheCloudServiceIsThereOnlyWhenThePlatformPassedItsCheck) {
  struct Case {
    const char* what;
    bool hasPlatform;
    bool available;
    std::vector<Mode> modes;
    size_t cloudEvents;
  };
  for (const Case& c : {Case{"checked and usable", true, true, {Mode::GA, Mode::Firebase}, 1},
                        Case{"the check fails (the desktop)", true, false, {Mode::GA}, 0},
                        Case{"no platform at all", false, false, {Mode::GA}, 0}}) {
    SCOPED_TRACE(c.what);
    // Declared before startup and so destroyed after it: the installed services hold a pointer to
    // this object.
    engine::FakeCloudAnalytics cloud(c.available);
    Startup startup(c.hasPlatform ? &cloud : nullptr);
    AnalyticsManager& manager = startup.Run();
    ASSERT_TRUE(manager.isReady());
    EXPECT_EQ(startup.Modes(), c.modes);
    manager.OnEvent("UIGameButton", "Daily");
    EXPECT_EQ(cloud.events.size(), c.cloudEvents);
    ASSERT_EQ(startup.harness.gameAnalytics().records.size(), 1u) << "the game-analytics service always hears it";
    EXPECT_EQ(startup.harness.gameAnalytics().records[0].id, "UIGameButton:Daily");
    // The line is expected both when the check fails and when there is no platform, since
    // available is false in both rows.
    EXPECT_EQ(startup.harness.log().Contains("Cloud analytics platform: "), !c.available);
  }
}

TEST(PlatformStartup, TheNotificationStepGivesThePlayersSwitchToTheManager) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    engine::testing::Harness harness;
    harness.AddTeardown([] { SingletonRegistry::ResetAll(); });
    PlatformStartup::InitNotification([on] { return QBNotificationSetting{on, ""}; });
    harness.RunFrame();
    NotificationManager* manager = NotificationManager::Instance();
    ASSERT_TRUE(manager->ready());
    EXPECT_EQ(manager->IsNtfOn(), on);
    // Switched on, at least one notification is scheduled after the frame; switched off, none is.
    EXPECT_EQ(harness.notifications().Scheduled().empty(), !on);
  }
}

}  // namespace
