#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/platform/PlatformUtilsAbstract.h"

// The installed-app check of the ad start-up and of self-promotion. A package found installed
// is remembered for the rest of the run; a negative answer asks the platform again next time.
class PackageInstalledUtils {
 public:
  // Identifiers found installed during this run.
  static inline std::vector<std::string> allInstalledPackages;
  // The platform that answers, or null before Init.
  static inline std::unique_ptr<PlatformUtilsAbstract> platformUtils;
  // This app's own identifier: always installed.
  static inline std::string applicationIdentifier;

  static void Init(std::unique_ptr<PlatformUtilsAbstract> platform) { platformUtils = std::move(platform); }
  static bool IsInstalled(const std::string& packageName);
  // Forgets the platform and the remembered packages (a new run, or a test).
  static void Reset();
};
