/*
 * Connects the platform services at start-up. The dependency check yields a flag, and
 * InitAnalytics takes that flag to decide which analytics services it builds and hands to the
 * AnalyticsManager.
 */
#include "game/platform/PlatformStartup.h"

#include <memory>

#include "engine/services/CloudAnalytics.h"
#include "engine/services/Services.h"
#include "game/foundation/QBLog.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/FirebaseAnalytics.h"
#include "game/platform/GaAnalytics.h"

void PlatformStartup::CheckDependencies(std::function<void(bool firebaseReady)> then) {
  auto answer = [then = std::move(then)](bool available, const std::string& status) {
    if (!available) QBLog::Info("Cloud analytics platform: " + status);
    if (then) then(available);
  };
  engine::CloudAnalytics* platform = engine::Services::Current().cloudAnalytics;
  // With no platform, `then` runs before this function returns, so a caller must have everything
  // it needs in place before the call.
  if (!platform) return answer(false, "none on this system");
  platform->CheckDependencies(answer);
}

// The bootstrap has written its own line for each step; these name the services it builds.
void PlatformStartup::InitAnalytics(bool firebaseReady) {
  AnalyticsManager::Services services;
  QBLog::IntegrationLog("GaAnalytics");
  services.push_back(std::make_unique<GaAnalytics>());
  if (firebaseReady) {
    QBLog::IntegrationLog("FirebaseAnalytics");
    services.push_back(std::make_unique<FirebaseAnalytics>(engine::Services::Current().cloudAnalytics, true));
  }
  // The manager takes ownership of the services; without one they are destroyed when this function
  // returns.
  if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->Init(std::move(services));
}

void PlatformStartup::InitNotification(NotificationSettingCallback callback) {
  if (NotificationManager* manager = NotificationManager::Instance()) manager->Init(std::move(callback));
}
