#pragma once

#include <string>

// What a platform answers about the apps on the device.
class PlatformUtilsAbstract {
 public:
  virtual ~PlatformUtilsAbstract() = default;
  // Whether the app with this package identifier is installed; false when it cannot be told.
  virtual bool IsPackageInstalled(const std::string& packageName) { return false; }
};
