/*
 * Answers whether an app is installed, trying the app's own identifier, then the remembered list,
 * then the platform.
 */
#include "game/platform/PackageInstalledUtils.h"

#include <algorithm>

#include "game/foundation/QBLog.h"

bool PackageInstalledUtils::IsInstalled(const std::string& packageName) {
  // The empty check keeps an identifier that was not set from matching an empty packageName.
  if (!applicationIdentifier.empty() && packageName == applicationIdentifier) return true;
  if (std::find(allInstalledPackages.begin(), allInstalledPackages.end(), packageName) != allInstalledPackages.end()) {
    QBLog::Debug("Is Installed : " + packageName);
    return true;
  }
  if (platformUtils && platformUtils->IsPackageInstalled(packageName)) {
    allInstalledPackages.push_back(packageName);
    QBLog::Debug("Is Installed : " + packageName);
    return true;
  }
  QBLog::Debug("Not Installed : " + packageName);
  return false;
}

// applicationIdentifier is left as it is.
void PackageInstalledUtils::Reset() {
  allInstalledPackages.clear();
  platformUtils.reset();
}
