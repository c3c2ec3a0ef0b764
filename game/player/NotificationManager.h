#pragma once

// Where the notification switch takes effect: the local notification manager of the platform
// layer installs itself here when it exists. Until then the switch is stored and nothing is
// scheduled or cancelled.
class NotificationManager {
 public:
  virtual ~NotificationManager() = default;

  // Allows (true) or stops (false) the game's local notifications.
  virtual void SetNotificationsEnabled(bool enabled) = 0;

  // The installed manager, or null.
  static NotificationManager* Current() { return current_; }
  // Installs a manager (null uninstalls); the caller keeps it alive while installed.
  static void Install(NotificationManager* manager) { current_ = manager; }

 private:
  static inline NotificationManager* current_ = nullptr;
};
