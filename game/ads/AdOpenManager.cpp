/*
 * Keeps one app-open ad handle and walks it through request, load, show and replacement. Init
 * subscribes to the AdSdk event message; the mediation start event then reads the options,
 * installs the show callback on AdSdk and calls LoadAd. AdSdk's resume rule later calls that
 * callback, which starts the DelayedShow routine: overlay up, wait, ad, overlay down. The network
 * client's outcomes are posted to the main thread, where they update the flags kept here and in
 * AdSdk. A closed ad or a failed show leads straight back to LoadAd, so the next one is fetched
 * ahead of need.
 */
#include "game/ads/AdOpenManager.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/services/Services.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdLogicManager.h"
#include "game/ads/AdSdk.h"
#include "game/ads/RateController.h"
#include "game/foundation/GameAnalytics.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

engine::AdNetworkClient* Client() { return engine::Services::Current().ads; }

}  // namespace

void AdOpenManager::Init() {
  if (ready) return;
  // The listener holds a Ref rather than a bare this and tests it at each event, so an event that
  // comes after this object is gone does nothing.
  engine::Ref<AdOpenManager> self(this);
  Messenger::AddListener<AdBase*, AdBase::AdEvent>(AdSdk::MESSAGE_ADSDK_EVENT,
                                                   [self](AdBase* sender, AdBase::AdEvent event) {
                                                     if (AdOpenManager* open = self.Get())
                                                       open->OnAdMediationReady(sender, event);
                                                   });
  ready = true;
}

bool AdOpenManager::IsAdAvailable() const { return ad != 0 && adLoaded; }

void AdOpenManager::OnDestroy() { Forget(); }

// Returns to the "no ad" state. The handle is zeroed even when the client is no longer there to
// destroy it, so IsAdAvailable cannot go on reporting an old ad.
void AdOpenManager::Forget() {
  adLoaded = false;
  if (ad == 0) return;
  if (engine::AdNetworkClient* client = Client()) client->Destroy(ad);
  ad = 0;
}

void AdOpenManager::OnAdMediationReady(AdBase*, AdBase::AdEvent adEvent) {
  // The sender is not looked at, so a further mediation_inited event runs the set-up again: the
  // options stay as first read, but LoadAd replaces the ad it holds.
  if (adEvent == AdBase::AdEvent::mediation_inited) OnInitOpenAd();
}

void AdOpenManager::OnInitOpenAd() {
  const AdConfig* config = AdConfig::Instance();
  // 3 is the same value under which AdSdk's ResumeRule calls adOpenShowCallback, so the ad is
  // loaded only in the mode that can ask for it.
  if (!config || config->adResume != 3) return;
  InitRemoteConfig();
  if (adUnitId.empty()) {
    QBLog::Debug("AdOpenManager Load Ad Error! adUnitId is empty!");
    return;
  }
  engine::Ref<AdOpenManager> self(this);
  if (AdSdk* sdk = AdSdk::Instance()) {
    sdk->adOpenShowCallback = [self] {
      if (AdOpenManager* open = self.Get()) open->AdOpenShowCallback();
    };
  }
  LoadAd();
}

void AdOpenManager::InitRemoteConfig() {
  if (initRemoteConfig) return;
  initRemoteConfig = true;
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const AdConfig::Opts opts = config->GetOpts("openad_id");
  const std::string id = AdConfig::GetOptAsString(opts, "admob", "");
  // An empty or absent "admob" option leaves adUnitId as it was, so a unit set beforehand
  // survives.
  if (!id.empty()) {
    adUnitId = id;
    QBLog::Debug("AdOpenManager adUnitId:" + id);
  }
  showAdBreak = AdConfig::GetOptAsInt(opts, "adbreak", 0) == 1;
  QBLog::Debug("AdOpenManager showAdBreak:" + Flag(showAdBreak));
  // DelayedShow takes this as seconds; the default 0 adds no fixed wait between the overlay and
  // the ad.
  showAdDelay = AdConfig::GetOptAsDoublt(opts, "delay", 0);
}

void AdOpenManager::OnAdOpenCallback(const std::string& event) {
  QBLog::Debug("AdOpenManager AdOpenCallback: " + event);
  // An event that matches none of the four names leaves the action empty. AdOpenEvent_Loaded, for
  // example, is sent as "ADOpen:Loaded:admob".
  std::string action;
  if (event == AdOpenEvent_Req) action = "Request";
  if (event == AdOpenEvent_Loaded) action = "Loaded";
  if (event == AdOpenEvent_LoadFailed) action = "Fail";
  if (event == AdOpenEvent_Show) action = "Open";
  QBLog::Debug("OnAdEvent adForm: ADOpen,adAction:" + action + ",adType:admob");
  GameAnalytics::Send("ADOpen:" + action + ":admob");
}

void AdOpenManager::LoadAd() {
  engine::AdNetworkClient* client = Client();
  if (!client) return;
  OnAdOpenCallback(AdOpenEvent_Req);
  // The previous ad must be destroyed before Load's result overwrites its handle, or nothing here
  // could release it any more.
  Forget();
  engine::AdRequest request;
  request.format = engine::AdFormat::AppOpen;
  request.unitId = adUnitId;
  request.landscape = AdSdk::Instance() && AdSdk::Instance()->IsLandscape();
  // The client's threads only hand the outcome over; this object is touched on the main thread.
  engine::Ref<AdOpenManager> self(this);
  // Wraps a step so that it runs on the main thread and only if this object still exists by then;
  // the Ref is tested when the step runs, not when it is posted.
  auto onMain = [self](std::function<void(AdOpenManager&)> step) {
    engine::AdNetworkClient::RunOnMainThread([self, step = std::move(step)] {
      if (AdOpenManager* open = self.Get()) step(*open);
    });
  };
  engine::AdListener listener;
  listener.loaded = [onMain] {
    onMain([](AdOpenManager& open) {
      open.adLoaded = true;
      open.OnAdOpenCallback(AdOpenEvent_Loaded);
    });
  };
  listener.failedToLoad = [onMain](const engine::AdError& error) {
    onMain([error](AdOpenManager& open) {
      // Drops the handle as well as the flag, so a failed request leaves the same state as no
      // request.
      open.Forget();
      open.OnAdOpenCallback(AdOpenEvent_LoadFailed);
      QBLog::Debug("AdOpenManager Failed to load the ad. (reason: " + error.message + ")");
    });
  };
  listener.opened = [onMain] {
    onMain([](AdOpenManager& open) {
      open.OnAdOpenCallback(AdOpenEvent_Show);
      open.isShowingAd = true;
      if (AdSdk* sdk = AdSdk::Instance()) sdk->SetAppOpenShowing(true);
    });
  };
  listener.closed = [onMain] {
    onMain([](AdOpenManager& open) {
      QBLog::Debug("AdOpenManager Closed app open ad");
      // Both flags go down before LoadAd, whose Forget destroys the ad that was just shown; a
      // shown ad is not reused.
      open.isShowingAd = false;
      if (AdSdk* sdk = AdSdk::Instance()) sdk->SetAppOpenShowing(false);
      open.LoadAd();
    });
  };
  listener.failedToShow = [onMain](const engine::AdError& error) {
    onMain([error](AdOpenManager& open) {
      QBLog::Debug("AdOpenManager Failed to present the ad (reason: " + error.message + ")");
      open.isShowingAd = false;
      if (AdSdk* sdk = AdSdk::Instance()) sdk->SetAppOpenShowing(false);
      open.LoadAd();
    });
  };
  listener.impression = [] { QBLog::Debug("AdOpenManager HandleAdDidRecordImpression"); };
  listener.paid = [](const std::string& currency, int64_t micros) {
    QBLog::Debug("AdOpenManager Received paid event. (currency: " + currency + ", value: " + std::to_string(micros));
  };
  ad = client->Load(request, std::move(listener));
}

void AdOpenManager::ReLoadAd() {
  const AdConfig* config = AdConfig::Instance();
  // LoadAd starts with Forget, so a call here also throws away an ad that is loaded but not yet
  // shown.
  if (config && config->adResume == 3 && !adUnitId.empty()) LoadAd();
}

void AdOpenManager::AdOpenShowCallback() {
  const AdConfig* config = AdConfig::Instance();
  const RateController* rate = RateController::Instance();
  // A missing RateController counts as "not rated", so with adAfterRate on the ad is held back.
  if (config && config->adAfterRate && !(rate && rate->rated())) {
    QBLog::Debug("用户还没评价, 跳过开屏广告!");
    return;
  }
  StartRoutine(DelayedShow());
}

engine::Routine AdOpenManager::DelayedShow() {
  // Never over a card being dragged or moving: the break and the ad wait for the table.
  const auto tableIsQuiet = [] {
    const AdSdk* sdk = AdSdk::Instance();
    return !sdk || sdk->TableIsQuiet();
  };
  co_await engine::WaitUntil{tableIsQuiet};
  ShowAdBreak(true);
  co_await engine::WaitSeconds{static_cast<float>(showAdDelay)};
  // The table is checked a second time because a card may have started to move during the delay.
  co_await engine::WaitUntil{tableIsQuiet};
  ShowAdIfAvailable();
  ShowAdBreak(false);
}

void AdOpenManager::ShowAdBreak(bool show) {
  QBLog::Debug("ShowAdBreak :" + Flag(show));
  // The overlay is fetched on first use and kept; if the node has gone since, the empty Ref makes
  // the next call ask for another.
  if (!adBreak) {
    if (AdLogicManager* logic = AdLogicManager::Instance()) adBreak = logic->GetAdBreakItem();
  }
  QBLog::Debug("ShowAdBreak adBreak:" + Flag(!adBreak));
  if (engine::Node* overlay = adBreak.Get()) {
    overlay->SetActive(show);
    if (show) overlay->SetAsLastSibling();
  }
}

void AdOpenManager::ShowAdIfAvailable() {
  engine::AdNetworkClient* client = Client();
  const bool loaded = IsAdAvailable();
  if (adUnitId.empty()) {
    QBLog::Debug("AdOpenManager Show, adUnitId isEmpty!");
  } else if (!loaded) {
    QBLog::Debug("AdOpenManager Show, no ad to show!");
  } else if (isShowingAd || (AdSdk::Instance() && AdSdk::Instance()->IsFullScreenAdShowing())) {
    QBLog::Debug("AdOpenManager Show, isShowingAd:True");
  } else if (checkShowCallback && !checkShowCallback()) {
    QBLog::Debug("AdOpenManager Show, checkShowCallback:False");
  } else {
    QBLog::Debug("AdOpenManager Show app open ad");
    client->Show(ad);
  }
}
