#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdBase.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Node;
}  // namespace engine

// App-open ads: when the configuration asks for them ("resume_ad" 3) it loads one once the
// mediation adapter is up, and shows it, behind a moment of the ad-break overlay, when the
// player comes back after a long absence. One load at a time; after a failed load the next one
// waits until an ad was dismissed or failed to show.
class AdOpenManager : public Singleton<AdOpenManager> {
 public:
  static constexpr const char* AdOpenEvent_Req = "AdOpenEvent_Req";
  static constexpr const char* AdOpenEvent_Loaded = "AdOpenEvent_Loaded";
  static constexpr const char* AdOpenEvent_LoadFailed = "AdOpenEvent_LOadFailed";
  static constexpr const char* AdOpenEvent_Show = "AdOpenEvent_Show";

  std::function<bool()> checkShowCallback;  // never set in this game
  std::string adUnitId;
  engine::AdHandle ad = 0;  // the app-open ad asked for, 0 when none
  bool adLoaded = false;    // it has loaded and is kept until it is dismissed or fails to show
  bool isShowingAd = false;
  engine::Ref<engine::Node> adBreak;
  bool initRemoteConfig = false;
  bool showAdBreak = false;  // read and logged; the overlay shows for every show request
  double showAdDelay = 0;
  bool ready = false;

  // An app-open ad has loaded (and is not yet dismissed).
  bool IsAdAvailable() const;

  // Listens for the mediation adapter's start; once.
  void Init();
  void OnAdMediationReady(AdBase* sender, AdBase::AdEvent adEvent);
  // With "resume_ad" 3 and a unit: installs the show request on the orchestrator and loads.
  void OnInitOpenAd();
  // Reads "openad_id" once.
  void InitRemoteConfig();
  void LoadAd();
  void ReLoadAd();
  // The orchestrator's resume rule asks for an app-open ad.
  void AdOpenShowCallback();
  void ShowAdBreak(bool show);
  void ShowAdIfAvailable();

 protected:
  void OnDestroy() override;

 private:
  void OnAdOpenCallback(const std::string& event);
  engine::Routine DelayedShow();
  void Forget();
};
