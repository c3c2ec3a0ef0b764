#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/services/LocalNotifications.h"
#include "game/foundation/Singleton.h"

// The player's notification choice, as the settings give it.
struct QBNotificationSetting {
  bool on = false;
  std::string nofictionText;  // replaces the built-in texts when not empty
};

using NotificationSettingCallback = std::function<QBNotificationSetting()>;

// The "notification" configuration: "exe" 0 no reminders, 1 one-time, 2 repeating (others
// nothing); "timespan" their hours; "img" and "open" go along as user data.
struct NotificationConfig {
  int exe = 1;
  std::string img;
  std::string open;
  std::string timespan;
  std::string push_topic;
};

// The game's local notifications: the come-back reminders, and single notifications other
// screens schedule by identifier (the aquarium's coin reminder). It works through the
// platform's local-notification service, honours the player's switch and reports to analytics.
// The reminders are scheduled again at every start (same identifiers, so they replace the
// previous run's) and whenever the player switches notifications on.
class NotificationManager : public Singleton<NotificationManager> {
 public:
  using UserData = std::map<std::string, std::string>;
  // The configuration once it can be read; nothing while it is still on its way. Filled by
  // the link that knows the ad configuration; with none set the built-in default applies.
  using ConfigSource = std::function<std::optional<NotificationConfig>()>;
  static inline ConfigSource configSource;
  // The title of every notification.
  static inline std::string productName = "Solitaire";

  static constexpr const char* kDefaultSchedule = "24,72,120,360,480,600";
  static constexpr int kSecondsPerHour = 3600;
  static constexpr int kSecondsPerDay = 86400;
  // Every repeating reminder shares this identifier.
  static constexpr int kRepeatId = 1;
  // A repeating hour that cannot be read.
  static constexpr int kDefaultRepeatHour = 18;
  static constexpr float kConfigPollSeconds = 0.1f;

  std::vector<std::string> nofictionText{"There is new game mode unlocked, come to play!",
                                         "I miss you so much. Please come back.",
                                         "Time to restart your daily challenge, good luck!",
                                         "Daily spin is ready! Good luck!", "Got tired? Now is the time to relax!"};
  std::string notificationStr = kDefaultSchedule;
  NotificationSettingCallback ntfSetting;

  bool ready() const { return ready_; }

  // Brings the platform service up and, when the player allows it, schedules the reminders.
  void Init(NotificationSettingCallback checkNtfSetting);
  // True without a callback; otherwise the player's switch.
  bool IsNtfOn() const;
  void LogNtfState();
  // The player flipped the switch (already stored): cancels everything, and when on schedules
  // the reminders again.
  void SetNotificationsEnabled(bool enabled);
  bool IsNotificationsEnabled() const;
  void CancelAllNotifications();
  // The player's text, else one of the built-in texts at random.
  std::string GetNofictionText();
  // One reminder per hour count of the comma-separated list (the default when empty).
  void SetOneTimeNotification(const std::string& timeSpan, const UserData& userData);
  // A daily reminder: tomorrow now when empty, else from tomorrow at each listed hour.
  void SetRepeatNotification(const std::string& timeSpan, const UserData& userData);
  // One notification `hour` hours from now under `id`, when the player allows notifications.
  void SetOneNotification(int id, const std::string& text, int hour);
  void CancelOneNotification(int id);
  // Remote push topics are not used on this platform.
  void InitFirebaseMessage(const std::string& pushTopic) {}

 protected:
  void OnDestroy() override;

 private:
  void StartSetUp();
  engine::Routine SetLocalNotification();
  void ScheduleAt(int id, const std::string& text, int64_t fireAt, int64_t repeatSeconds, const UserData& userData);
  void OnNotificationClicked(const engine::LocalNotification& notification);
  void OnNotificationsReceived(const std::vector<engine::LocalNotification>& notifications);
  int64_t Now() const;

  engine::LocalNotifications* service_ = nullptr;
  bool ready_ = false;
  engine::RoutineHandle setUp_;
};
