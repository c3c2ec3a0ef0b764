#include "game/screens/AdLayerLinks.h"

#include <memory>

#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/ads/DefaultConfig.h"
#include "game/ads/EngineRemoteConfig.h"
#include "game/ads/QBSdkSettings.h"
#include "game/ads/UITipRate.h"
#include "game/foundation/QBLog.h"
#include "game/platform/PlatformStartup.h"
#include "game/screens/UIControlHooks.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

void ApplyQBSdkSettings() {
  QBLog::Info("InitSetting...");
  const std::optional<QBSdkSettings>& settings = QBSdkSettings::Instance();
  if (!settings) return;
  QBLog::IntegrationLog("Setting, isDebugLogEnable : " + Flag(settings->isDebugLogEnable) +
                        " , isInfoLogEnable : " + Flag(settings->isInfoLogEnable) +
                        " , isWarringLogEnable : " + Flag(settings->isWarringLogEnable) +
                        " , isExceptionLogEnable : " + Flag(settings->isExceptionLogEnable) +
                        " , remoteConfigMode : " + RemoteModeName(settings->remoteConfigMode) +
                        " , isAdmobOpenbidding : " + Flag(settings->isAdmobOpenbidding));
  AdSdk::REMOTECONFIG_MODE = settings->remoteConfigMode;
}

void StartAdConfig() {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  AdConfig::Providers remotes;
  remotes.push_back(std::make_unique<DefaultConfig>());
  remotes.push_back(std::make_unique<EngineRemoteConfig>());
  config->Init(std::move(remotes));
}

void LinkAdLayer(UIControlHooks& hooks) {
  UITipRate::RegisterTemplate();
  if (hooks.initAdLogic) return;
  hooks.initAdLogic = [](engine::Node*, std::function<bool()> notificationOn) {
    ApplyQBSdkSettings();
    QBLog::IntegrationLog("Init...");
    PlatformStartup::CheckDependencies([notificationOn](bool firebaseReady) {
      PlatformStartup::InitAnalytics(firebaseReady);
      StartAdConfig();
      PlatformStartup::InitNotification([notificationOn] {
        QBNotificationSetting setting;
        setting.on = notificationOn && notificationOn();
        return setting;
      });
    });
  };
}
