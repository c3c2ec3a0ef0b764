#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdBase.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Node;
}  // namespace engine

// The ad framework's bootstrap and dialog host. Given the ad layer once at start-up, it applies
// the framework settings, checks the cloud analytics platform and then brings up, in order,
// analytics, the ad configuration, local notifications and the ad orchestrator, for which it is
// the adapter factory and the ad-break overlay supplier. The subsystems it starts but does not
// own are reached through the hooks below, which the scene's links fill; an empty hook is
// skipped.
class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  // Whether the player's notification switch is on (handed to local notifications).
  using NotificationSettingCallback = std::function<bool()>;

  // The cloud analytics platform's dependency check: answers on the main thread whether the
  // platform is usable. Unset: it is not.
  static inline std::function<void(std::function<void(bool available)>)> checkCloudAnalytics;
  // Brings up analytics, with the cloud platform or without it.
  static inline std::function<void(bool cloudReady)> initAnalytics;
  // Brings up local notifications.
  static inline std::function<void(NotificationSettingCallback)> initNotification;
  // Sets up the installed-app check.
  static inline std::function<void()> initPackageUtils;

  engine::Ref<engine::Node> canvasGo;  // the ad layer
  bool inited = false;
  NotificationSettingCallback notificationSettingCallback;
  bool FirebaseReady = false;
  bool initSkipNtf = false;
  std::vector<std::string> testDevices;
  std::function<engine::Node*()> adBreakItemCallback;  // never set in this game

  void Init(engine::Node* canvas) { Init(canvas, 0, nullptr, false, true); }
  void Init(engine::Node* canvas, bool autoShowBanner) { Init(canvas, 0, nullptr, false, autoShowBanner); }
  void Init(engine::Node* canvas, NotificationSettingCallback callback) {
    Init(canvas, 0, std::move(callback), false, true);
  }
  // The bootstrap; only the first call acts.
  void Init(engine::Node* canvas, float delayInitAds, NotificationSettingCallback ntfSettingCallback, bool skipNtf,
            bool autoShowBanner);

  // The settings step: the provider mode and the log mask from "QBSdk/Settings".
  static void InitSetting();
  // Starts the ad configuration with the shipped table and the engine's remote settings.
  static void InitRemoteConfig();
  // Local notifications with the stored callback (replaced when one is given).
  void InitNotification(NotificationSettingCallback callback = nullptr);

  // The adapter factory: "admob", "admob2", "admob3", "admobm" make the network adapters (given
  // the test devices first), "own" the self-promotion adapter when one is registered; anything
  // else none.
  std::unique_ptr<AdBase> OnCreateAdItem(const std::string& adProvider);
  // Who makes the "own" adapter (the self-promotion side registers it).
  static inline std::function<std::unique_ptr<AdBase>()> createSelfAdItem;

  // The ad-break overlay: the supplier's, else a new QBAdBreak on the ad layer.
  engine::Node* GetAdBreakItem();
  // True when the ad layer is missing or holds no active framework pop-up.
  bool CanShowQuit() const;
  // Closes every active framework pop-up on the ad layer; true when there was one.
  bool CloseSelfAdDialog();

 private:
  void LoadTestDevices();
  void AfterDependencyCheck(bool available, bool autoShowBanner);
  engine::Routine StartAds(bool autoShowBanner);
};
