/*
 * Fills the ad entries of the hook tables and gives the ad code its view of the table. LinkAdLayer
 * registers two templates, then fills empty entries with lambdas that look the ad singletons up
 * when called, so linking may come before those exist. The initAdLogic entry starts the ad logic,
 * and TableIsBusy decides from the screen and its slots whether a full-screen ad may open.
 */
#include "game/screens/AdLayerLinks.h"

#include <utility>

#include "game/ads/AdLogicManager.h"
#include "game/ads/AdSdk.h"
#include "game/ads/QBAdBreak.h"
#include "game/ads/UITipRate.h"
#include "game/platform/PlatformStartup.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameLinks.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"

void ApplyQBSdkSettings() { AdLogicManager::InitSetting(); }

void StartAdConfig() { AdLogicManager::InitRemoteConfig(); }

bool TableIsBusy() {
  const UIGame* game = UIControl::GameScreen();
  if (!game) return false;
  if (!game->canClick || game->isAutoPlay) return true;
  const DataSolitaireRule* rule = game->GetRule();
  if (!rule) return false;
  auto busy = [](const UISlot* slot) { return slot && slot->slotState != UISlot::SlotState::none; };
  for (const UISlot* slot : rule->playSlot)
    if (busy(slot)) return true;
  for (const UISlot* slot : rule->winSlot)
    if (busy(slot)) return true;
  return busy(rule->drawSlot) || busy(rule->deckSlot);
}

void LinkAdLayer(UIControlHooks& hooks) { LinkAdLayer(hooks, UIGame::links); }

void LinkAdLayer(UIControlHooks& hooks, UIGameLinks& links) {
  UITipRate::RegisterTemplate();
  QBAdBreak::RegisterTemplate();
  if (!hooks.setBannerStateCallback) {
    hooks.setBannerStateCallback = [](std::function<void(bool)> callback) {
      if (AdSdk* sdk = AdSdk::Instance()) sdk->bannerStateCallback = std::move(callback);
    };
  }
  if (!hooks.setAdMute) {
    hooks.setAdMute = [] {
      if (AdSdk* sdk = AdSdk::Instance()) sdk->SetMute();
    };
  }
  if (!links.smartInterstitial) {
    links.smartInterstitial = [](int playTimes) {
      if (AdSdk* sdk = AdSdk::Instance()) sdk->ShowSmartInterstitial(playTimes);
    };
  }
  // This entry stands for the whole bootstrap: when it is filled already, the three AdLogicManager
  // steps below are left untouched too, while the entries above were each judged on their own.
  if (hooks.initAdLogic) return;
  AdLogicManager::checkCloudAnalytics = [](std::function<void(bool)> then) {
    PlatformStartup::CheckDependencies(std::move(then));
  };
  AdLogicManager::initAnalytics = [](bool cloudReady) { PlatformStartup::InitAnalytics(cloudReady); };
  AdLogicManager::initNotification = [](std::function<bool()> notificationOn) {
    PlatformStartup::InitNotification([notificationOn] {
      // The switch is asked when the setting is built, not at linking; an empty function leaves
      // the setting off.
      QBNotificationSetting setting;
      setting.on = notificationOn && notificationOn();
      return setting;
    });
  };
  hooks.initAdLogic = [](engine::Node* canvasAd, std::function<bool()> notificationOn) {
    // Set before Init, so that the check is in place for whatever Init starts.
    if (AdSdk* sdk = AdSdk::Instance()) sdk->canOpenFullScreenCallback = [] { return !TableIsBusy(); };
    if (AdLogicManager* logic = AdLogicManager::Instance()) logic->Init(canvasAd, std::move(notificationOn));
  };
}
