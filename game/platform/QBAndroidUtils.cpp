/*
 * Passes the game's Android calls to the installed bridge and reports store openings to analytics.
 */
#include "game/platform/QBAndroidUtils.h"

#include "game/foundation/QBLog.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/AndroidBridge.h"

bool QBAndroidUtils::IsPackageInstalled(const std::string& packageName) {
  return bridge_ && bridge_->IsPackageInstalled(packageName);
}

bool QBAndroidUtils::IsTabletDevice() { return bridge_ && bridge_->IsTabletDevice(); }

void QBAndroidUtils::OpenGooglePlayAppDetail(const std::string& packageName) {
  if (packageName.empty()) {
    QBLog::Error("OpenGooglePlayAppDetail error! packageName IsNullOrEmpty!");
    return;
  }
  // A missing bridge counts as not opened, so the event still goes out with 0; an empty name has
  // returned above and sends none.
  const bool opened = bridge_ && bridge_->OpenGooglePlayAppDetail(packageName);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->OnEvent("OpenGooglePlayAppDetail", opened ? 1.0f : 0.0f);
}
