/*
 * Brings up the ad layer in stages and builds the adapters it asks for. Init applies the settings,
 * reads the test devices and waits for the dependency check; the answer leads on to analytics,
 * remote configuration, notifications and the StartAds routine. That routine initialises
 * AdOpenManager and AdSdk and gives AdSdk the callbacks that create adapters and break overlays.
 * These callbacks hold an engine::Ref and do nothing once this object is gone. The canvas kept by
 * Init is where default overlays are created and open dialogs are looked up.
 */
#include "game/ads/AdLogicManager.h"

#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/resources/Resources.h"
#include "game/ads/AdAdmob.h"
#include "game/ads/AdAdmob2.h"
#include "game/ads/AdAdmob3.h"
#include "game/ads/AdAdmobM.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdOpenManager.h"
#include "game/ads/AdSdk.h"
#include "game/ads/DefaultConfig.h"
#include "game/ads/EngineRemoteConfig.h"
#include "game/ads/QBAdBreak.h"
#include "game/ads/QBSdkSettings.h"
#include "game/foundation/QBLog.h"
#include "game/framework/QBFloatDialog.h"

namespace {

constexpr const char* kTestDevicesAsset = "test_devices.txt";

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

void AdLogicManager::Init(engine::Node* canvas, float delayInitAds, NotificationSettingCallback ntfSettingCallback,
                          bool skipNtf, bool autoShowBanner) {
  (void)delayInitAds;  // the ad start-up waits one frame whatever the delay asked
  if (inited) return;
  InitSetting();
  LoadTestDevices();
  QBLog::IntegrationLog("Init...");
  canvasGo = canvas;
  notificationSettingCallback = std::move(ntfSettingCallback);
  initSkipNtf = skipNtf;
  // Set before the dependency check is started, so a second Init call made while its answer is
  // pending returns at once.
  inited = true;
  if (initPackageUtils) initPackageUtils();
  engine::Ref<AdLogicManager> self(this);
  auto answered = [self, autoShowBanner](bool available) {
    if (AdLogicManager* logic = self.Get()) logic->AfterDependencyCheck(available, autoShowBanner);
  };
  if (checkCloudAnalytics) {
    checkCloudAnalytics(std::move(answered));
  } else {
    // With no check installed the start-up continues within this call and FirebaseReady is false;
    // configuration, notifications and ads still follow.
    answered(false);
  }
}

void AdLogicManager::InitSetting() {
  QBLog::Info("InitSetting...");
  const std::optional<QBSdkSettings>& settings = QBSdkSettings::Instance();
  // Without settings the remote mode and the log mask stay as they were.
  if (!settings) return;
  QBLog::IntegrationLog("Setting, isDebugLogEnable : " + Flag(settings->isDebugLogEnable) +
                        " , isInfoLogEnable : " + Flag(settings->isInfoLogEnable) +
                        " , isWarringLogEnable : " + Flag(settings->isWarringLogEnable) +
                        " , isExceptionLogEnable : " + Flag(settings->isExceptionLogEnable) +
                        " , remoteConfigMode : " + RemoteModeName(settings->remoteConfigMode) +
                        " , isAdmobOpenbidding : " + Flag(settings->isAdmobOpenbidding));
  // AdConfig's start-up reads this mode to pick its provider, so it has to be set before
  // InitRemoteConfig runs.
  AdSdk::REMOTECONFIG_MODE = settings->remoteConfigMode;
  // Built up from none, so a level that is not enabled in the settings is left out of the new
  // mask.
  int mask = QBLog::Enable_None;
  if (settings->isDebugLogEnable) mask |= QBLog::Enable_Debug;
  if (settings->isInfoLogEnable) mask |= QBLog::Enable_Info;
  if (settings->isWarringLogEnable) mask |= QBLog::Enable_Warning;
  if (settings->isExceptionLogEnable) mask |= QBLog::Enable_Error;
  QBLog::SetLogType(mask);  // it reports the four levels itself
}

void AdLogicManager::LoadTestDevices() {
  const std::optional<std::string> text = engine::Resources::LoadText(kTestDevicesAsset);
  if (!text) {
    QBLog::Debug(std::string("no ") + kTestDevicesAsset + "; no test devices");
    return;
  }
  std::istringstream lines(*text);
  // One identifier per line, taken as written without trimming.
  for (std::string line; std::getline(lines, line);) testDevices.push_back(line);
}

void AdLogicManager::AfterDependencyCheck(bool available, bool autoShowBanner) {
  // The platform's steps write their own lines (the check's answer, analytics, notifications).
  FirebaseReady = available;
  // A negative answer is passed on but stops nothing: the steps below run either way.
  if (initAnalytics) initAnalytics(FirebaseReady);
  QBLog::IntegrationLog("Init...InitRemoteConfig...");
  InitRemoteConfig();
  if (!initSkipNtf) InitNotification();
  StartRoutine(StartAds(autoShowBanner));
}

void AdLogicManager::InitRemoteConfig() {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  AdConfig::Providers remotes;
  // Both kinds are offered, and AdConfig takes the first whose mode matches the one set in
  // InitSetting. If neither matches, it makes a DefaultConfig of its own.
  remotes.push_back(std::make_unique<DefaultConfig>());
  remotes.push_back(std::make_unique<EngineRemoteConfig>());
  config->Init(std::move(remotes));
}

void AdLogicManager::InitNotification(NotificationSettingCallback callback) {
  // An empty callback keeps the one stored by Init, which is what the start-up call relies on.
  if (callback) notificationSettingCallback = std::move(callback);
  if (initNotification) initNotification(notificationSettingCallback);
}

engine::Routine AdLogicManager::StartAds(bool autoShowBanner) {
  co_await engine::NextFrame{};
  if (AdOpenManager* open = AdOpenManager::Instance()) open->Init();
  AdSdk* sdk = AdSdk::Instance();
  // Without AdSdk no adapter can be created, so the routine ends here.
  if (!sdk) co_return;
  engine::Ref<AdLogicManager> self(this);
  sdk->Init(
      canvasGo.Get(),
      [self](const std::string& name) -> std::unique_ptr<AdBase> {
        AdLogicManager* logic = self.Get();
        return logic ? logic->OnCreateAdItem(name) : nullptr;
      },
      autoShowBanner);
  sdk->SetAdBreakItemCallback([self]() -> engine::Node* {
    AdLogicManager* logic = self.Get();
    return logic ? logic->GetAdBreakItem() : nullptr;
  });
  co_await engine::NextFrame{};
}

std::unique_ptr<AdBase> AdLogicManager::OnCreateAdItem(const std::string& adProvider) {
  // Returns before the test devices are handed over, so an adapter made by createSelfAdItem does
  // not get the list from here.
  if (adProvider == "own") return createSelfAdItem ? createSelfAdItem() : nullptr;
  std::unique_ptr<AdBase> item;
  // Each name equals the adapter's ToString, which also forms its configuration keys: "admob2"
  // here goes with "admob2_ids" and "admob2_b". A new provider has to keep the two in step.
  if (adProvider == "admob") item = std::make_unique<AdAdmob>();
  if (adProvider == "admob2") item = std::make_unique<AdAdmob2>();
  if (adProvider == "admob3") item = std::make_unique<AdAdmob3>();
  if (adProvider == "admobm") item = std::make_unique<AdAdmobM>();
  // Provider names can come from configuration text, so an unknown one is logged and yields null
  // instead of stopping the start-up.
  if (!item) {
    QBLog::Warning(AdSdk::TAG, "unknown ad provider \"" + adProvider + "\" is left out");
    return nullptr;
  }
  // Handed over before the adapter is returned, because the devices must be known before its Init.
  item->AddTestDevices(testDevices);
  return item;
}

engine::Node* AdLogicManager::GetAdBreakItem() {
  // An installed callback replaces the built-in overlay entirely, even when it returns null.
  if (adBreakItemCallback) return adBreakItemCallback();
  QBAdBreak* overlay = QBFloatDialog::Create<QBAdBreak>(canvasGo.Get(), QBAdBreak::TemplateName);
  return overlay ? overlay->node() : nullptr;
}

bool AdLogicManager::CanShowQuit() const {
  engine::Node* layer = canvasGo.Get();
  // With the layer gone there is no dialog that could hold back quitting.
  if (!layer) return true;
  for (QBFloatDialog* dialog : layer->GetComponentsInChildren<QBFloatDialog>(false)) {
    // One dialog that is active together with its parents is enough to refuse.
    if (dialog->node()->activeInHierarchy()) return false;
  }
  return true;
}

bool AdLogicManager::CloseSelfAdDialog() {
  engine::Node* layer = canvasGo.Get();
  if (!layer) return false;
  bool closed = false;
  for (QBFloatDialog* dialog : layer->GetComponentsInChildren<QBFloatDialog>(false)) {
    // Closes each dialog found, not just the topmost; the result tells the caller whether there
    // was one at all.
    dialog->Close(true);
    closed = true;
  }
  return closed;
}
