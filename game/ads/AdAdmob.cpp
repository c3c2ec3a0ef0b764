/*
 * Loads and shows four ad formats through one network client, keeping one handle for each. A
 * request drops the old handle, builds a listener and loads a new ad; the listener's handlers then
 * set flags, pass events to SafeCallback and post follow-up work through OnMain. For the three
 * full-screen formats, a close or a failed show leads to a new request, while a failed load goes
 * through RetryLater. A mute asked for before the client is initialised is held until MarkInited.
 */
#include "game/ads/AdAdmob.h"

#include <algorithm>
#include <utility>

#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"

namespace {

constexpr int kMaxAdaptiveBannerHeight = 90;
constexpr double kAdaptiveBannerRatio = 0.15625;

}  // namespace

// Gives the client back every ad still held. life_ goes away after this body, so work posted
// earlier finds its weak pointer expired and does nothing.
AdAdmob::~AdAdmob() {
  for (engine::AdHandle* handle : {&bannerView, &interstitial, &rewardVideo, &rewardedInterstitialAd}) Forget(*handle);
}

engine::AdNetworkClient* AdAdmob::Client() const { return engine::Services::Current().ads; }

void AdAdmob::OnMain(std::function<void()> work) {
  // The task holds a weak pointer, so it does not keep the adapter's life token alive; the check
  // happens when the task runs, not when it is posted.
  std::weak_ptr<int> life = life_;
  engine::AdNetworkClient::RunOnMainThread([life, work = std::move(work)] {
    if (life.lock()) work();
  });
}

// Zero means no ad is held, so a second call does nothing. The handle is cleared even when there
// is no client to destroy the ad.
void AdAdmob::Forget(engine::AdHandle& handle) {
  if (handle == 0) return;
  if (engine::AdNetworkClient* client = Client()) client->Destroy(handle);
  handle = 0;
}

int AdAdmob::NowSeconds() const {
  engine::Clock* clock = engine::Services::Current().clock;
  // Without a clock every stamp is 0.
  return clock ? static_cast<int>(clock->Now().UnixSeconds()) : 0;
}

// The caller works out canRetry beforehand. The wait runs on AdSdk, so without an instance no
// retry is scheduled, and the life check is made again once the delay has passed.
void AdAdmob::RetryLater(bool canRetry, void (AdBase::*request)()) {
  if (!canRetry) return;
  if (AdSdk* sdk = AdSdk::Instance()) {
    std::weak_ptr<int> life = life_;
    sdk->DelayCallback(static_cast<float>(GetRetryInterval()), [this, life, request] {
      if (life.lock()) (this->*request)();
    });
  }
}

// The pointer is captured and turned into a string only when the task runs, so format must outlive
// the call; the callers pass string literals.
void AdAdmob::ReportPaid(const char* format) {
  OnMain([format] { Messenger::Broadcast<std::string>(Msg_AdAdmob_OnPaidEvent, std::string(format)); });
}

// The fraction is cut off and the height is capped: width 400 gives 62.5 and so 62, width 576
// reaches exactly 90, and width 720 gives 112 and is held at 90.
std::pair<int, int> AdAdmob::GetAdaptiveBannerSize(int safeWidth) {
  return {safeWidth, std::min(kMaxAdaptiveBannerHeight, static_cast<int>(safeWidth * kAdaptiveBannerRatio))};
}

void AdAdmob::AddTestDevices(const std::vector<std::string>& ids) {
  if (!ids.empty()) testDeviceIds.insert(testDeviceIds.end(), ids.begin(), ids.end());
}

void AdAdmob::OnInit() {
  engine::AdNetworkClient* client = Client();
  if (!client) {
    QBLog::Warning(TAG, ToString() + " has no ad network client on this platform; it serves nothing");
    return;
  }
  // Test devices and the view layer are handed over before Initialize, so ids added after this
  // point are not passed on by this call.
  client->SetTestDeviceIds(testDeviceIds);
  DebugLog(ToString() + " SetRequestConfiguration!");
  client->SetViewLayer(goParent);
  std::weak_ptr<int> life = life_;
  // Completion may arrive after the adapter has been destroyed, hence the life check before
  // touching this.
  client->Initialize([this, life](std::vector<engine::AdAdapterStatus> statuses) {
    if (life.lock()) OnClientInitialized(statuses);
  });
}

void AdAdmob::OnClientInitialized(const std::vector<engine::AdAdapterStatus>&) {
  QBLog::IntegrationLog("Init...AdSdk...Admob Init Complete!");
  MarkInited();
}

void AdAdmob::MarkInited() {
  // Must be set before SetMute, which would otherwise just note the wish again and leave the sound
  // on.
  inited = true;
  if (muteWanted_) SetMute();
}

// ---- banner ----

void AdAdmob::OnRequestBanner() {
  engine::AdNetworkClient* client = Client();
  if (idBanner.empty() || !client) {
    DebugLog("banner id empty.");
    return;
  }
  // The old banner is destroyed before the handle is overwritten, as its handle would otherwise be
  // lost and the ad never released.
  Forget(bannerView);
  bannerLoaded = false;
  engine::AdRequest request;
  request.format = engine::AdFormat::Banner;
  request.unitId = idBanner;
  // Without a configuration the banner is adaptive; a type other than standard or smart ends up
  // adaptive as well.
  const int type = AdConfig::Instance() ? AdConfig::Instance()->bannerType : AdConfig::BANNER_TYPE_ADAPTIVE;
  request.bannerSize = type == AdConfig::BANNER_TYPE_STANDARD ? engine::AdBannerSize::Standard
                       : type == AdConfig::BANNER_TYPE_SMART  ? engine::AdBannerSize::Smart
                                                              : engine::AdBannerSize::Adaptive;
  request.landscape = AdSdk::Instance() && AdSdk::Instance()->IsLandscape();
  request.anchor =
      bannerPosition == AdBannerPosition::Top ? engine::AdBannerAnchor::Top : engine::AdBannerAnchor::Bottom;
  engine::AdListener listener;
  // The flag is set at once on the calling thread, while the stamp and the hiding wait for the
  // main thread. The posted task reads bannerView when it runs, so it acts on the handle held at
  // that moment.
  listener.loaded = [this] {
    bannerRetry = 0;
    bannerLoaded = true;
    OnMain([this] {
      bannerStamp = NowSeconds();
      // Loaded out of sight: the orchestrator decides which banner shows.
      if (engine::AdNetworkClient* c = Client()) c->Hide(bannerView);
    });
    SafeCallback(AdEvent::banner_loaded);
  };
  // The failure is recorded first; whether a retry is left is asked later, inside the posted task.
  listener.failedToLoad = [this](const engine::AdError& error) {
    OnBannerLoadFailed(GetErrorMsg(error));
    OnMain([this] { RetryLater(CanRetryBannerReq(), &AdBase::RequestBanner); });
  };
  listener.opened = [this] { DebugLog("banner OnAdOpening"); };
  listener.paid = [this](const std::string&, int64_t) {
    DebugLog("banner OnPaidEvent");
    ReportPaid("banner");
  };
  bannerView = client->Load(request, std::move(listener));
}

void AdAdmob::ShowBanner() {
  if (!IsBannerLoaded()) return;
  if (engine::AdNetworkClient* client = Client()) client->Show(bannerView);
}

void AdAdmob::HideBanner() {
  // Checks the handle rather than bannerLoaded, so a banner that is still loading can be hidden
  // too.
  if (bannerView == 0) return;
  if (engine::AdNetworkClient* client = Client()) client->Hide(bannerView);
}

// ---- interstitial ----

void AdAdmob::OnRequestInterstitial() {
  engine::AdNetworkClient* client = Client();
  if (idInterstitail.empty() || !client) {
    DebugLog("interstitial id empty.");
    return;
  }
  Forget(interstitial);
  interstitialLoaded = false;
  engine::AdListener listener;
  listener.loaded = [this] {
    DebugLog("interstitial OnAdLoaded");
    interstitialRetry = 0;
    interstitialLoaded = true;
    OnMain([this] { interstitialStamp = NowSeconds(); });
    SafeCallback(AdEvent::interstitial_loaded);
  };
  listener.failedToLoad = [this](const engine::AdError& error) {
    OnIntiLoadFailed(GetErrorMsg(error));
    // The retry goes through RequestInterstitial of the base class, not straight to
    // OnRequestInterstitial.
    OnMain([this] { RetryLater(CanRetryIntiReq(), &AdBase::RequestInterstitial); });
  };
  listener.opened = [this] {
    DebugLog("interstitial OnAdOpening");
    SafeCallback(AdEvent::interstitial_opened);
  };
  listener.impression = [this] { DebugLog("interstitial OnAdDidRecordImpression"); };
  listener.paid = [this](const std::string&, int64_t) {
    DebugLog("interstitial OnPaidEvent");
    ReportPaid("interstitial");
  };
  listener.closed = [this] {
    DebugLog("interstitial OnAdClosed");
    // Cleared before the event goes out, so a listener reading the flag does not take the used ad
    // for a ready one.
    interstitialLoaded = false;
    SafeCallback(AdEvent::interstitial_closed);
    OnMain([this] { RequestInterstitial(); });  // a fresh load, not a retry
  };
  // Without this the caller's after-close step would never run.
  listener.failedToShow = [this](const engine::AdError& error) {
    DebugLog("interstitial OnAdFailedToShow error: " + error.message);
    interstitialLoaded = false;
    SafeCallback(AdEvent::interstitial_show_failed);
    OnMain([this] { RequestInterstitial(); });
  };
  interstitial = client->Load({engine::AdFormat::Interstitial, idInterstitail}, std::move(listener));
}

bool AdAdmob::IsInterstitalLoaded() {
  engine::AdNetworkClient* client = Client();
  // The client is asked directly instead of trusting interstitialLoaded; a zero handle is never
  // passed to it.
  return interstitial != 0 && client && client->IsLoaded(interstitial);
}

void AdAdmob::ShowInterstitial() {
  // Client() needs no null check here, because the loaded test has just required one.
  if (IsInterstitalLoaded()) Client()->Show(interstitial);
}

// ---- rewarded video ----

void AdAdmob::OnRequestVideo() {
  engine::AdNetworkClient* client = Client();
  if (idVideo.empty() || !client) {
    DebugLog("rewardvideo id empty.");
    return;
  }
  Forget(rewardVideo);
  // Captured by value so the log can show the loading time: requested at second 100 and loaded at
  // 104 gives 4.
  const int requestedAt = NowSeconds();
  engine::AdListener listener;
  listener.loaded = [this, requestedAt] {
    DebugLog("rewardvideo OnAdLoaded");
    rewardVideoRetry = 0;
    OnMain([this, requestedAt] {
      rewardedVideoStamp = NowSeconds();
      DebugLog("request video sec: " + std::to_string(rewardedVideoStamp - requestedAt));
    });
    SafeCallback(AdEvent::rewardvideo_loaded);
  };
  listener.failedToLoad = [this](const engine::AdError& error) {
    OnRewardVideoFailed(GetErrorMsg(error));
    OnMain([this] { RetryLater(CanRetryVideoReq(), &AdBase::RequestVideo); });
  };
  listener.opened = [this] {
    // Each show starts without a reward, so one left from an earlier show cannot pay for this one.
    getReward = false;
    DebugLog("rewardvideo OnAdOpening");
    SafeCallback(AdEvent::rewardvideo_opened);
  };
  listener.rewarded = [this] {
    DebugLog("rewardvideo OnAdRewarded");
    // Only noted here; the finished event waits for the close.
    getReward = true;
  };
  // Reported as a failure, so that a caller waiting for the result hears it: nothing is paid.
  listener.failedToShow = [this](const engine::AdError& error) {
    getReward = false;
    DebugLog("rewardvideo OnAdFailedToShow error: " + error.message);
    SafeCallback(AdEvent::rewardvideo_failed);
    OnMain([this] { RequestVideo(); });
  };
  listener.closed = [this] {
    // On the main thread, after the reward notification that may still be on its way.
    OnMain([this] {
      DebugLog("rewardvideo OnAdClosed");
      // Reading and clearing in one step lets a reward yield at most one finished event. It
      // precedes the closed event, and the new request comes last.
      if (getReward.exchange(false)) SafeCallback(AdEvent::rewardvideo_finished);
      SafeCallback(AdEvent::rewardvideo_closed);
      RequestVideo();
    });
  };
  listener.impression = [this] { DebugLog("rewardvideo OnAdDidRecordImpression"); };
  listener.paid = [this](const std::string&, int64_t) {
    DebugLog("rewardvideo OnPaidEvent");
    ReportPaid("reward_video");
  };
  rewardVideo = client->Load({engine::AdFormat::RewardedVideo, idVideo}, std::move(listener));
}

bool AdAdmob::IsVideoLoaded() {
  engine::AdNetworkClient* client = Client();
  return rewardVideo != 0 && client && client->IsLoaded(rewardVideo);
}

void AdAdmob::ShowRewardedVideo() {
  if (IsVideoLoaded()) Client()->Show(rewardVideo);
}

// ---- rewarded interstitial ----

void AdAdmob::OnRequestRVInti() {
  engine::AdNetworkClient* client = Client();
  if (idRVInti.empty() || !client) {
    DebugLog("reward inti id empty.");
    return;
  }
  // Dropped before the handle is destroyed, so IsRVInterstitalLoaded already answers false during
  // the replacement.
  rvintiLoaded = false;
  Forget(rewardedInterstitialAd);
  engine::AdListener listener;
  listener.loaded = [this] {
    SafeCallback(AdEvent::rvinterstitial_loaded);
    rvintiLoaded = true;
  };
  listener.failedToLoad = [this](const engine::AdError& error) {
    OnRVIntiFailed(GetErrorMsg(error));
    OnMain([this] { RetryLater(CanRetryRVIntiReq(), &AdBase::RequestRVInti); });
  };
  listener.opened = [this] {
    DebugLog("reward inti OnAdDidPresentFullScreenContent");
    SafeCallback(AdEvent::rvinterstitial_opened);
  };
  listener.rewarded = [this] {
    getRVIntiReward = true;
    DebugLog("ShowRewardedInterstitial getRVIntiReward:True");
  };
  listener.closed = [this] {
    DebugLog("reward inti OnAdDidDismissFullScreenContent");
    rvintiLoaded = false;
    if (getRVIntiReward.exchange(false)) SafeCallback(AdEvent::rvinterstitial_finished);
    SafeCallback(AdEvent::rvinterstitial_closed);
    OnMain([this] { RequestRVInti(); });
  };
  listener.failedToShow = [this](const engine::AdError&) {
    DebugLog("reward inti OnAdFailedToPresentFullScreenContent");
    rvintiLoaded = false;
    // A show that failed must not leave a reward behind for a later close to report.
    getRVIntiReward = false;
    SafeCallback(AdEvent::rvinterstitial_show_failed);
    OnMain([this] { RequestRVInti(); });
  };
  listener.impression = [this] { DebugLog("reward inti OnAdDidRecordImpression"); };
  listener.paid = [this](const std::string&, int64_t) {
    DebugLog("reward inti OnPaidEvent");
    ReportPaid("rewarded_inti");
  };
  rewardedInterstitialAd = client->Load({engine::AdFormat::RewardedInterstitial, idRVInti}, std::move(listener));
}

bool AdAdmob::IsRVInterstitalLoaded() {
  engine::AdNetworkClient* client = Client();
  // Both the flag and the client must agree: the flag falls on a close or a failed show, and the
  // client answers for the handle.
  return rvintiLoaded && rewardedInterstitialAd != 0 && client && client->IsLoaded(rewardedInterstitialAd);
}

void AdAdmob::ShowRewardedInterstitial() {
  if (!IsRVInterstitalLoaded()) return;
  // Reset before showing, whereas the rewarded video resets its flag when the ad opens.
  getRVIntiReward = false;
  Client()->Show(rewardedInterstitialAd);
}

// ---- sound ----

void AdAdmob::SetMute() {
  // The client takes its sound settings once it is initialised; an earlier request waits.
  if (!inited) {
    muteWanted_ = true;
    return;
  }
  if (engine::AdNetworkClient* client = Client()) client->SetAppMuted(true);
}
