#pragma once

#include <functional>

#include "game/player/NotificationManager.h"

// The platform steps of the framework bootstrap, in the order it takes them: the cloud
// platform's dependency check, analytics, then (after the ad configuration) notifications.
struct PlatformStartup {
  // Asks the cloud analytics platform whether it can run; `then` hears the answer (true: usable).
  static void CheckDependencies(std::function<void(bool firebaseReady)> then);
  // The game-analytics service always, the cloud platform's service only when it is usable.
  static void InitAnalytics(bool firebaseReady);
  static void InitNotification(NotificationSettingCallback callback);
};
