#pragma once

#include <functional>

// Small device actions of the framework.
class Utils {
 public:
  // What "exit" means on a platform without an Android task to send back: the desktop app
  // closes its window. Filled by the app; empty in tests.
  static inline std::function<void()> desktopExit;

  // The app leaves the screen: on Android the task goes to the background without quitting
  // (the bridge's moveTaskToBack); on a desktop the window closes.
  static void SentToBack();
};
