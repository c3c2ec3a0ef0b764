#pragma once

#include <string>

// The Java side of an Android build: the maker's utility class "qb.sdk.tools.Utils" and the
// current activity. An Android build installs one through QBAndroidUtils::InstallBridge; other
// platforms have none, and every query then answers false.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  // Utils.isPackageInstalled(activity, packageName).
  virtual bool IsPackageInstalled(const std::string& packageName) = 0;
  // Utils.isTabletDevice(activity).
  virtual bool IsTabletDevice() = 0;
  // Utils.openGooglePlayAppDetail(activity, packageName).
  virtual bool OpenGooglePlayAppDetail(const std::string& packageName) = 0;
  // activity.moveTaskToBack(true): the app goes to the background without quitting.
  virtual void MoveTaskToBack() = 0;
};
