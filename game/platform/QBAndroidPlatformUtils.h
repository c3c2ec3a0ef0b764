#pragma once

#include "game/platform/PlatformUtilsAbstract.h"
#include "game/platform/QBAndroidUtils.h"

// Installed apps as the Android bridge reports them (false without one).
class QBAndroidPlatformUtils : public PlatformUtilsAbstract {
 public:
  bool IsPackageInstalled(const std::string& packageName) override {
    return QBAndroidUtils::IsPackageInstalled(packageName);
  }
};
