#pragma once

#include <string>

class AndroidBridge;

// The Android utility class as the game calls it. Without a bridge (every platform but
// Android) the queries answer false and the actions do nothing.
class QBAndroidUtils {
 public:
  // The bridge of this run, or null; the caller keeps it alive while installed.
  static AndroidBridge* activityContext() { return bridge_; }
  static void InstallBridge(AndroidBridge* bridge) { bridge_ = bridge; }

  static bool IsPackageInstalled(const std::string& packageName);
  static bool IsTabletDevice();
  // Opens the store page of an app; an empty name is an error. Reports "OpenGooglePlayAppDetail"
  // with 1 when the store opened and 0 otherwise.
  static void OpenGooglePlayAppDetail(const std::string& packageName);

 private:
  static inline AndroidBridge* bridge_ = nullptr;
};
