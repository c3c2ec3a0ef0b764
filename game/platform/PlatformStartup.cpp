#include "game/platform/PlatformStartup.h"

#include <memory>

#include "engine/services/CloudAnalytics.h"
#include "engine/services/Services.h"
#include "game/foundation/QBLog.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/FirebaseAnalytics.h"
#include "game/platform/GaAnalytics.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

void PlatformStartup::CheckDependencies(std::function<void(bool firebaseReady)> then) {
  QBLog::IntegrationLog("Init...CheckAndFixDependencies...");
  auto answer = [then = std::move(then)](bool available, const std::string& status) {
    if (!available) QBLog::Info("Could not resolve all Firebase dependencies: " + status);
    QBLog::IntegrationLog("Init...FirebaseReady: " + Flag(available));
    if (then) then(available);
  };
  engine::CloudAnalytics* platform = engine::Services::Current().cloudAnalytics;
  if (!platform) return answer(false, "no cloud analytics platform");
  platform->CheckDependencies(answer);
}

void PlatformStartup::InitAnalytics(bool firebaseReady) {
  QBLog::IntegrationLog("Init...InitAnalytics...");
  AnalyticsManager::Services services;
  QBLog::IntegrationLog("GaAnalytics");
  services.push_back(std::make_unique<GaAnalytics>());
  if (firebaseReady) {
    QBLog::IntegrationLog("FirebaseAnalytics");
    services.push_back(std::make_unique<FirebaseAnalytics>(engine::Services::Current().cloudAnalytics, true));
  }
  if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->Init(std::move(services));
}

void PlatformStartup::InitNotification(NotificationSettingCallback callback) {
  QBLog::IntegrationLog("Init...NotificationManager...");
  if (NotificationManager* manager = NotificationManager::Instance()) manager->Init(std::move(callback));
}
