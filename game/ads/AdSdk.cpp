/*
 * Starts the ad adapters once the configuration is ready and picks one of them for a show request:
 * the highest priority for a banner, a weighted draw for interstitials and the rewarded formats.
 * Adapter events enter through OnAdEvent, wait in a locked queue and reach FireEvent from a drain
 * posted to the main thread. FireEvent broadcasts the event, keeps the full-screen flag, answers
 * the stored callbacks and refreshes the banner. Init must come first; ad requests follow the
 * adapters' own Init, or, with mediation, the first mediation adapter's report that it is up. The
 * adapters belong to adList, and pointers to them elsewhere do not own them.
 */
#include "game/ads/AdSdk.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSelfBase.h"
#include "game/ads/AdUtils.h"
#include "game/ads/RateController.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"

namespace {

// The start-up routine looks at the configuration this often.
constexpr float kConfigTickSeconds = 0.2f;
// The tick (counted from 0) at which a configuration still missing is reported, about 20 s in.
constexpr int kConfigTimeoutTick = 99;
// How long the ad-break overlay stands before the interstitial opens.
constexpr float kAdBreakSeconds = 1.0f;
constexpr int64_t kMsPerSecond = 1000;
constexpr double kMsPerMinute = 60000.0;

std::string Flag(bool on) { return on ? "True" : "False"; }

bool Contains(const AdSdk::Exclude& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

void BroadcastError(AdSdkError error) { Messenger::Broadcast<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, error); }

}  // namespace

void AdSdk::Awake() {
  engine::Ref<AdSdk> self(this);
  pauseToken = engine()->onApplicationPause.Add([self](bool paused) {
    if (AdSdk* sdk = self.Get()) sdk->OnApplicationPause(paused);
  });
  live = this;
}

void AdSdk::OnDestroy() {
  if (pauseToken) engine()->onApplicationPause.Remove(pauseToken);
  pauseToken = 0;
  // RewardedVideo is cleared only when this object is the one installed, so another provider's
  // registration is left alone.
  if (RewardedVideo::Current() == this) RewardedVideo::Install(nullptr);
  // Queued events name adapters that die with this object.
  std::lock_guard<std::mutex> lock(adEventsLock);
  adEventsQueue.clear();
  adEventsQueueEmpty = true;
}

void AdSdk::DebugLog(const std::string& text) const { QBLog::Debug(TAG, "[3044] " + text); }

// Seconds and the millisecond part joined into one count: 12 s and 345 ms give 12345. Callers use
// only differences between two readings. Without a clock each reading is 0, so no time seems to
// pass.
int64_t AdSdk::NowMs() const {
  engine::Clock* clock = engine::Services::Current().clock;
  if (!clock) return 0;
  const engine::DateTime now = clock->Now();
  return now.UnixSeconds() * kMsPerSecond + now.millisecond;
}

// DrawWeighted needs a result from 0 to max - 1; a larger one would match no adapter.
int AdSdk::DrawBelow(int max) { return AdUtils::GetRandomInt(max); }

void AdSdk::Init(engine::Node* go, AdCreateAdItemCallback item, bool autoShowBanner) {
  createAdItemCallback = std::move(item);
  canvasGo = go;
  isAutoShowBanner = autoShowBanner;
  // A repeated call swaps the factory, the parent node and the banner flag, moves the existing
  // adapters to the new parent and stops there; start-up does not run twice.
  if (isInited) {
    DebugLog("AdSdk Already init ads!");
    for (auto& [name, ad] : adList) ad->ChangeParent(go);
    return;
  }
  isInited = true;
  // Gives the resume rule a starting time even if a resume arrives with no pause recorded before
  // it.
  pauseDT = NowMs();
  StartRoutine(StartUp());
}

// Polls until the configuration exists and is ready, fetching the instance again after each wait
// because it may be created later than this routine. Nothing below the loop waits, so the pointer
// found there is used at once.
engine::Routine AdSdk::StartUp() {
  AdConfig* config = AdConfig::Instance();
  for (int tick = 0; !config || !config->ready; ++tick) {
    co_await engine::WaitSeconds{kConfigTickSeconds};
    // The equality test sends the report a single time, after 100 waits of 0.2 s. The loop goes
    // on, and a configuration that arrives later still starts the ads.
    if (tick == kConfigTimeoutTick) BroadcastError(AdSdkError::fetch_remoteconfig_error);
    config = AdConfig::Instance();
  }
  QBLog::IntegrationLog("Init...AdSdk...");
  // Needs the switch, an address and an installed opener together; the ads still start after the
  // redirect.
  if (config->force_redirect == 1 && !config->redirect_url.empty() && redirectOpener) {
    redirectOpener(config->redirect_url);
  }
  // A matching version ends start-up before adapters are made: adList stays empty and adInited
  // false. isInited is already true, so another Init does not try again.
  if (!config->skip_version.empty() && config->skip_version == applicationVersion) {
    DebugLog("Application.version: " + applicationVersion + ", con version: " + config->skip_version);
    co_return;
  }
  if (config->IsMediationOpen()) {
    QBLog::IntegrationLog("Init...AdSdk, DoInitMediationAds");
    DoInitMediationAds();
  } else {
    QBLog::IntegrationLog("Init...AdSdk, DoInitAds");
    DoInitAds();
  }
}

// Accepts the "own" adapter only if it really is an AdSelfBase; otherwise the item is destroyed
// and the caller must skip it. selfAdWrapper is a plain pointer, so the caller has to keep the
// item alive in adList. Moving the unique_ptr there does not change the object's address.
bool AdSdk::TakeSelfAd(std::unique_ptr<AdBase>& item) {
  auto* self = dynamic_cast<AdSelfBase*>(item.get());
  if (!self) {
    QBLog::Warning(TAG, "the \"own\" provider is not a self-promotion adapter; it is left out");
    item.reset();
    return false;
  }
  ParseRecommendOpt();
  showSelfAd = true;
  selfAdWrapper = self;
  return true;
}

void AdSdk::DoInitAds() {
  if (!createAdItemCallback) {
    QBLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
    return;
  }
  for (const std::string& name : AdConfig::Instance()->providers) {
    std::unique_ptr<AdBase> item = createAdItemCallback(name);
    if (!item) continue;
    if (name == "own" && !TakeSelfAd(item)) continue;
    // This path requests ads at once and does not wait for a mediation start, so mediation
    // adapters are left out.
    if (item->IsMediationClass()) continue;
    item->SetBannerPosition(BANNER_POSITION);
    // Should the adapter report from inside Init, it is not in adList yet. That does no harm,
    // because OnAdEvent only queues the event for a later drain.
    item->Init(canvasGo.Get(), [this](AdBase* ad, AdBase::AdEvent event) { OnAdEvent(ad, event); });
    adList.emplace_back(name, std::move(item));
  }
  MarkAdInited();
  Messenger::Broadcast(MESSAGE_ADSDK_ADITEMS_READY);
  QBLog::IntegrationLog("Init...AdSdk, AdItems Ready. count:" + std::to_string(adList.size()));
  StartReqAds();
}

// Works in passes: every accepted adapter goes into adList first, then the plain ones are
// initialised, then the mediation ones. No ads are requested here. The first mediation_inited
// event does that through FireEvent, and by then StartReqAds finds the full list with the plain
// adapters already initialised.
void AdSdk::DoInitMediationAds() {
  if (!createAdItemCallback) {
    QBLog::IntegrationLog("Init...AdSdk Error! createAdItem is null");
    return;
  }
  std::vector<AdBase*> plain;
  std::vector<AdBase*> mediation;
  for (const std::string& name : AdConfig::Instance()->mediation_providers) {
    std::unique_ptr<AdBase> item = createAdItemCallback(name);
    if (!item) continue;
    if (name == "own" && !TakeSelfAd(item)) continue;
    (item->IsMediationClass() ? mediation : plain).push_back(item.get());
    item->SetBannerPosition(BANNER_POSITION);
    adList.emplace_back(name, std::move(item));
  }
  auto callback = [this](AdBase* ad, AdBase::AdEvent event) { OnAdEvent(ad, event); };
  for (AdBase* ad : plain) {
    DebugLog("DoInitMediationAds 1 adList : " + ad->ToString());
    ad->Init(canvasGo.Get(), callback);
  }
  for (AdBase* ad : mediation) {
    DebugLog("DoInitMediationAds 2 mediation adList : " + ad->ToString());
    ad->Init(canvasGo.Get(), callback);
  }
  MarkAdInited();
  QBLog::IntegrationLog("Init...AdSdk, AdItems Ready. mediation count:" + std::to_string(mediation.size()));
  Messenger::Broadcast(MESSAGE_ADSDK_ADITEMS_READY);
}

void AdSdk::MarkAdInited() {
  // OnApplicationPause and the forced reload in SetOrientation do nothing until this is set.
  adInited = true;
  // From now on the dialogs' rewarded videos come from here.
  RewardedVideo::Install(this);
}

void AdSdk::ParseRecommendOpt() {
  const AdConfig::Opts opts = AdConfig::Instance()->GetOpts("recommend_ads");
  const std::string ids = AdConfig::GetOptAsString(opts, "ids", "");
  int pieces = 0;
  // Splits the ids at each slash, and empty pieces are kept: "a/b/" gives "a", "b" and "", three
  // pieces. With "exe" at 0 or below, or no ids, the list stays as it is.
  if (AdConfig::GetOptAsInt(opts, "exe", 0) > 0 && !ids.empty()) {
    size_t start = 0;
    while (true) {
      const size_t slash = ids.find('/', start);
      recommendAds.push_back(ids.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      ++pieces;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  DebugLog("ParseRecommendOpt recommendAds: " + std::to_string(recommendAds.size()) + ", ids_str: " + ids +
           ", ids: " + std::to_string(pieces));
}

void AdSdk::StartReqAds() {
  for (auto& [name, ad] : adList) {
    // Muting comes before the requests, so an adapter is already silent when its ads are asked
    // for.
    if (IsMuteAd()) ad->SetMute();
    ad->RequestBanner();
    ad->RequestInterstitial();
    ad->RequestVideo();
    ad->RequestRVInti();
  }
  // Show requests report a missing ad as "no fill" only after this point; before it, nothing had
  // been asked for.
  isRequestAd = true;
}

AdBase* AdSdk::FindAd(const std::string& name) const {
  for (const auto& [key, ad] : adList)
    if (key == name) return ad.get();
  return nullptr;
}

// ---- events ----

void AdSdk::OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent) {
  bool wasEmpty = false;
  {
    std::lock_guard<std::mutex> lock(adEventsLock);
    // Read under the same lock as the push, so only the event that finds the queue empty posts a
    // drain. Three events that arrive before the drain runs cost one post and are handled
    // together, in order.
    wasEmpty = adEventsQueue.empty();
    adEventsQueue.push_back({ad, adEvent});
    adEventsQueueEmpty = false;
  }
  // One drain per batch; it also wakes a main loop that sleeps on an idle table.
  if (wasEmpty) {
    engine::MainThreadQueue::Post([] {
      // The drain looks the object up through live when it runs, since the object may have been
      // destroyed after the post.
      if (AdSdk* sdk = live.Get()) sdk->DrainEvents();
    });
  }
}

void AdSdk::DrainEvents() {
  if (adEventsQueueEmpty) return;
  std::vector<QueuedEvent> batch;
  {
    std::lock_guard<std::mutex> lock(adEventsLock);
    // The batch is swapped out so that the lock is not held while events are handled. A handler
    // may cause new adapter events; these take the lock normally, land in the emptied queue and
    // post their own drain.
    batch.swap(adEventsQueue);
    adEventsQueueEmpty = true;
  }
  for (const QueuedEvent& queued : batch) FireEvent(queued.ad, queued.event);
}

void AdSdk::FireEvent(AdBase* ad, AdBase::AdEvent event) {
  using E = AdBase::AdEvent;
  if (!ad) {
    DebugLog("FireEvent Error ad is null!");
    return;
  }
  DebugLog("FireEvent:" + ad->ToString() + ",event:" + AdBase::EventName(event));
  // Listeners hear of the event before the state below changes: on a close, fullScreenAdUp is
  // still set and the stored callback has not run yet.
  Messenger::Broadcast<AdBase*, AdBase::AdEvent>(MESSAGE_ADSDK_EVENT, ad, event);
  bool autoShow = false;
  switch (event) {
    case E::banner_loaded:
      autoShow = true;
      break;
    case E::interstitial_opened:
    case E::rewardvideo_opened:
    case E::rvinterstitial_opened:
      fullScreenAdUp = true;
      break;
    case E::interstitial_closed:
    case E::interstitial_show_failed: {
      // Lowered before the callback runs, so that the callback sees the screen as free and can ask
      // for another full-screen ad.
      fullScreenAdUp = false;
      // The callback is taken out and the member cleared before the call. A callback that asks for
      // the next interstitial stores a new one in the same member, and clearing afterwards would
      // wipe it. A failed show runs it too, so a caller waiting for the close can go on.
      const Callback<> afterClose = std::move(interstitialCloseCallback);
      interstitialCloseCallback.Clear();
      InvokeIfSet(afterClose);
      autoShow = true;
      break;
    }
    case E::rewardvideo_failed:
    case E::rewardvideo_closed: {
      if (event == E::rewardvideo_closed) fullScreenAdUp = false;
      // When the video was finished first, that event has already taken the callback, so the close
      // that follows has nobody left to tell "false". A close without a finish pays nothing.
      const Callback<bool> result = std::move(rewardedVideoCallback);
      rewardedVideoCallback.Clear();
      InvokeIfSet(result, false);
      break;
    }
    case E::rewardvideo_finished: {
      // With no callback stored, as for the video that ResumeVideo starts, the finish goes out as
      // a message instead.
      if (rewardedVideoCallback) {
        const Callback<bool> result = std::move(rewardedVideoCallback);
        rewardedVideoCallback.Clear();
        result(true);
      } else {
        Messenger::Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
      }
      autoShow = true;
      break;
    }
    case E::rvinterstitial_show_failed:
      fullScreenAdUp = false;
      DeliverRewardInterstitial(false);
      break;
    case E::rvinterstitial_finished:
      DeliverRewardInterstitial(true);
      break;
    case E::rvinterstitial_closed:
      fullScreenAdUp = false;
      autoShow = true;
      break;
    case E::mediation_inited:
      // The latch lets only the first mediation adapter start the requests; later reports do not
      // repeat them for the whole list.
      if (!isMediationInited && ad->IsMediationClass()) {
        isMediationInited = true;
        StartReqAds();
      }
      break;
    default:
      break;
  }
  // A newly loaded banner may outrank the current one, and the end of a full-screen ad is a moment
  // to choose again. This happens only when banners show by themselves or one is already wanted.
  if (autoShow && (isAutoShowBanner || isShowBanner)) DoShowBanner();
}

// ---- banners ----

void AdSdk::ShowBanner() { DoShowBanner(); }

// Withdraws the wish for a banner as well as the banner, so FireEvent does not bring it back on
// the next load. With isAutoShowBanner set, it does come back. DoHideBanner alone leaves the wish
// standing, which the swap in DoShowBanner relies on.
void AdSdk::HideBanner() {
  isShowBanner = false;
  DoHideBanner();
}

void AdSdk::AutoShowBanner() {
  if (isAutoShowBanner || isShowBanner) DoShowBanner();
}

// The "ads only after rating" gate for banners, interstitials and rectangles; the rewarded formats
// do not ask it. With the gate on, a missing RateController counts as not rated.
bool AdSdk::PassesRating() const {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->adAfterRate) return true;
  const RateController* rate = RateController::Instance();
  return rate && rate->rated();
}

void AdSdk::DoShowBanner() {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showBanner || !PassesRating()) return;
  const bool allowed = !checkShowBannerCallback || checkShowBannerCallback();
  DebugLog("CanShowBanner : " + Flag(allowed));
  if (!allowed) return;
  AdBase* candidate = nullptr;
  for (auto& [name, ad] : adList) {
    if (!ad->IsBannerLoaded()) continue;
    DebugLog(" ad = " + name + ", IsBannerLoaded = True, priority = " + std::to_string(ad->priorityBanner));
    // The comparison is strict, so on a tie the earlier adapter in adList wins: priorities 5, 8, 8
    // choose the second.
    if (!candidate || ad->priorityBanner > candidate->priorityBanner) candidate = ad.get();
  }
  if (!candidate) return;
  // The old banner goes down before the new one comes up, so two never stand together.
  // bannerStateCallback therefore hears false first and then the new banner's state.
  if (currentBanner && currentBanner != candidate) {
    DebugLog("Hide Current banner : " + currentBanner->ToString());
    DoHideBanner();
  }
  DebugLog("Refresh banner!");
  currentBanner = candidate;
  currentBanner->ShowBanner();
  isShowBanner = true;
  ReportBannerState();
  Messenger::Broadcast<AdBase*, AdBase::AdEvent>(MESSAGE_ADSDK_EVENT, currentBanner, AdBase::AdEvent::banner_show);
}

void AdSdk::DoHideBanner() {
  if (bannerStateCallback) bannerStateCallback(false);
  if (currentBanner) {
    currentBanner->HideBanner();
    currentBanner = nullptr;
  }
}

void AdSdk::ReportBannerState() {
  if (bannerStateCallback) bannerStateCallback(currentBanner && currentBanner->IsBannerLoaded());
}

// ---- interstitials ----

bool AdSdk::ShowSmartInterstitial(int times, const Exclude& exclude, Callback<> afterClose) {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial) return false;
  // Outside the cool-down mode the caller's count decides: with show_interval 3, times 3 and 6
  // pass and 4 does not, while 0 passes as a multiple. An interval of 0 or less shows none, and
  // testing it first also avoids a division by zero.
  if (config->full_mode != AdConfig::FULL_MODE_CD) {
    if (config->show_interval <= 0 || times % config->show_interval != 0) return false;
    return ShowInterstitial(exclude, std::move(afterClose));
  }
  // The first interstitial of a run always passes the cool-down.
  const double seconds = latelyShowInti ? static_cast<double>(NowMs() - latelyShowIntiDT) / kMsPerSecond : 1e12;
  QBLog::Debug("ShowIntiCD now:" + std::to_string(seconds));
  // With show_cd 30, a request 12 s after the last show is refused and one at 30 s passes. A
  // show_cd of 0 or less turns the cool-down off.
  if (config->show_cd <= 0 || seconds >= config->show_cd) return ShowInterstitial(exclude, std::move(afterClose));
  return false;
}

// True means that an adapter was picked and its routine started, not that the ad is on screen; it
// opens after the delays in DelayedInterstitial.
bool AdSdk::ShowInterstitial(const Exclude& exclude, Callback<> afterClose) {
  interstitialCloseCallback = std::move(afterClose);
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showInterstitial || !PassesRating()) return false;
  if (interstitialOnItsWay) {
    // Two requests inside the pre-show delay would otherwise show two ads back to back.
    DebugLog("ShowInterstitial: one is already on its way");
    return false;
  }
  if (AdBase* ad = GetShowInterstitialItem(exclude)) {
    // Set before the routine starts, because the routine itself clears it just before the show.
    interstitialOnItsWay = true;
    StartRoutine(DelayedInterstitial(ad));
    return true;
  }
  if (isRequestAd) BroadcastError(AdSdkError::interstitial_show_nofill);
  return false;
}

void AdSdk::ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking) {
  if (selfAdWrapper) selfAdWrapper->ShowInterstitial(std::move(campaign), tracking);
}

AdBase* AdSdk::GetShowInterstitialItem(const Exclude& exclude) {
  return DrawWeighted([&](const std::string& name, AdBase& ad) {
    const bool loaded = ad.IsInterstitalLoaded();
    // Excluded or unloaded adapters get weight 0, which takes them out of the draw but keeps them
    // in the log.
    const int weight = loaded && !Contains(exclude, name) ? ad.priorityInterstitial : 0;
    return std::pair{weight, "ad = " + name + ", IsInterstitalLoaded = " + Flag(loaded) +
                                 ", InterstitalPriority = " + std::to_string(ad.priorityInterstitial)};
  });
}

// The draw shared by the interstitial and rewarded formats. The weigh function gives an adapter's
// weight and log line; weights above 0 are added up into running totals, and one random number
// below the sum picks the winner. Returns null when no adapter has a positive weight.
AdBase* AdSdk::DrawWeighted(const std::function<std::pair<int, std::string>(const std::string&, AdBase&)>& weigh) {
  std::vector<std::pair<int, AdBase*>> runningTotals;
  int total = 0;
  for (auto& [name, ad] : adList) {
    auto [weight, line] = weigh(name, *ad);
    if (weight > 0) {
      total += weight;
      runningTotals.emplace_back(total, ad.get());
    }
    DebugLog(line + ", total = " + std::to_string(total));
  }
  if (total <= 0) return nullptr;
  // Each adapter wins with the chance of its weight over the total.
  const int r = DrawBelow(total);
  // Weights 10, 0 and 30 give running totals 10 and 40. A draw of 0 to 9 picks the first adapter,
  // 10 to 39 the third, so their chances are 1 in 4 and 3 in 4.
  for (const auto& [runningTotal, ad] : runningTotals)
    if (runningTotal > r) return ad;
  return nullptr;
}

bool AdSdk::CanOpenFullScreen() const { return !IsFullScreenAdShowing() && TableIsQuiet(); }

engine::Routine AdSdk::DelayedInterstitial(AdBase* ad) {
  const AdConfig* config = AdConfig::Instance();
  if (config && config->show_delay > 0) {
    // The wait is a whole number of seconds drawn anew for each interstitial, so show_delay sets
    // its range, not its length.
    co_await engine::WaitSeconds{static_cast<float>(DrawBelow(config->show_delay))};
  }
  // Never over a moving card or another full-screen ad: the show waits for them.
  if (!CanOpenFullScreen()) co_await engine::WaitUntil{[this] { return CanOpenFullScreen(); }};
  const std::string name = ad->ToString();
  bool overlay = false;
  for (const std::string& fragment : AdConfig::Instance()->AdBreaks()) {
    // The break is chosen by a case-sensitive search for a fragment in the adapter's text. An
    // empty fragment must be skipped, because find would match it in every name.
    if (!fragment.empty() && name.find(fragment) != std::string::npos) overlay = true;
  }
  if (overlay) {
    SetAdBeakObjActive(true);
    QBLog::Debug("SetAdBeakObjActive true");
    co_await engine::WaitSeconds{kAdBreakSeconds};
  }
  // Cleared only now, so requests made during the waits above were refused. From here on the
  // opened event guards the screen through fullScreenAdUp.
  interstitialOnItsWay = false;
  ad->ShowInterstitial();
  latelyShowInti = true;
  // The cool-down runs from the moment of the show call, not from the close, so the time the
  // player spends in the ad counts towards it.
  latelyShowIntiDT = NowMs();
  QBLog::Debug("ShowIntiCD lately : " + std::to_string(latelyShowIntiDT));
  if (overlay) {
    SetAdBeakObjActive(false);
    QBLog::Debug("SetAdBeakObjActive false");
  }
}

// ---- rewarded formats ----

void AdSdk::ShowRewardedVideo(Callback<bool> videoFinishCallback) {
  const AdConfig* config = AdConfig::Instance();
  if (!isInited || !config || !config->showRewardedVideo) return;
  if (IsFullScreenAdShowing()) {
    // One full-screen ad at a time: this one cannot open, so it pays nothing.
    QBLog::Warning(TAG, "a rewarded video was asked for while another full-screen ad is up; nothing is paid");
    InvokeIfSet(videoFinishCallback, false);
    return;
  }
  if (AdBase* ad = GetShowRewardVideo()) {
    // Stored only once an adapter is found, so a request that finds no ad does not displace a
    // callback still waiting for its result.
    rewardedVideoCallback = std::move(videoFinishCallback);
    ad->ShowRewardedVideo();
    return;
  }
  if (isRequestAd) BroadcastError(AdSdkError::rewardvideo_show_nofill);
}

void AdSdk::ShowRewardedVideo(std::function<void(bool)> finished) {
  // An empty function becomes an unset Callback. FireEvent then sees that nobody waits and sends
  // the completion message, instead of calling an empty function.
  ShowRewardedVideo(finished ? Callback<bool>(std::move(finished)) : Callback<bool>());
}

AdBase* AdSdk::GetShowRewardVideo() {
  return DrawWeighted([](const std::string& name, AdBase& ad) {
    const bool loaded = ad.IsVideoLoaded();
    return std::pair{loaded ? ad.priorityVideo : 0, " ad = " + name + ", IsVideoLoaded = " + Flag(loaded) +
                                                        ", priority = " + std::to_string(ad.priorityVideo)};
  });
}

bool AdSdk::IsVideoReady() const {
  const AdConfig* config = AdConfig::Instance();
  return config && config->showRewardedVideo && GetVideoReadyCount() > 0;
}

int AdSdk::GetVideoReadyCount() const {
  return static_cast<int>(
      std::count_if(adList.begin(), adList.end(), [](const auto& entry) { return entry.second->IsVideoLoaded(); }));
}

bool AdSdk::IsRectangleReady() const {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRectangle) {
    DebugLog("IsRectangleReady is showRectangle: false");
    return false;
  }
  if (!PassesRating()) {
    DebugLog("IsRectangleReady user not rated.");
    return false;
  }
  return std::any_of(adList.begin(), adList.end(), [](const auto& entry) { return entry.second->IsRectangleLoaded(); });
}

void AdSdk::ShowRewardInterstitial(Callback<bool> callback) {
  // Stored before the checks, so that each refusal below can answer false through
  // DeliverRewardInterstitial.
  rewardInterstitialCallback = std::move(callback);
  const AdConfig* config = AdConfig::Instance();
  if (!config || !config->showRVInti || IsFullScreenAdShowing()) {
    DeliverRewardInterstitial(false);
    return;
  }
  if (AdBase* ad = GetShowRewardInterstitial()) {
    ad->ShowRewardedInterstitial();
    return;
  }
  if (isRequestAd) BroadcastError(AdSdkError::rewardinti_show_nofill);
  DeliverRewardInterstitial(false);
}

AdBase* AdSdk::GetShowRewardInterstitial() {
  return DrawWeighted([](const std::string& name, AdBase& ad) {
    const bool loaded = ad.IsRVInterstitalLoaded();
    return std::pair{loaded ? ad.priorityRVInti : 0, "Show Reward Interstitial ad = " + name +
                                                         ", IsRVInterstitalLoaded = " + Flag(loaded) +
                                                         ", priority = " + std::to_string(ad.priorityRVInti)};
  });
}

bool AdSdk::IsRewardInterstitialReady() const {
  const AdConfig* config = AdConfig::Instance();
  return config && config->showRVInti && std::any_of(adList.begin(), adList.end(), [](const auto& entry) {
           return entry.second->IsRVInterstitalLoaded();
         });
}

void AdSdk::DeliverRewardInterstitial(bool result) {
  // Taken out before the call, so the callback may ask for another ad and store a new one. A
  // second outcome for the same ad finds nothing to call, and the result is paid once.
  const Callback<bool> callback = std::move(rewardInterstitialCallback);
  rewardInterstitialCallback.Clear();
  InvokeIfSet(callback, result);
}

// ---- self-promotion ----

std::shared_ptr<SelfAdCampaign> AdSdk::GetRecommendCampaign() {
  if (!selfAdWrapper) return nullptr;
  for (auto it = recommendAds.begin(); it != recommendAds.end(); ++it) {
    // Tries the ids in order and moves the one that delivers to the back, so recommendations take
    // turns. If "a" has no campaign and "b" has one, the list a, b, c becomes a, c, b. The id is
    // moved out before the erase, and the return follows at once because the erase invalidates the
    // iterator.
    if (std::shared_ptr<SelfAdCampaign> campaign = selfAdWrapper->TryGetAdCampaign(*it, !isLandscape)) {
      std::string id = std::move(*it);
      recommendAds.erase(it);
      recommendAds.push_back(std::move(id));
      return campaign;
    }
  }
  return nullptr;
}

std::shared_ptr<SelfAdCampaign> AdSdk::GetQuitSelfAdCampaign() {
  return selfAdWrapper ? selfAdWrapper->GetInterstitial(!isLandscape) : nullptr;
}

bool AdSdk::IsShowSelfAd() {
  // The callback's answer overwrites the flag that TakeSelfAd set; without a callback, the flag
  // stands.
  if (checkShowSelfAdCallback) showSelfAd = checkShowSelfAdCallback();
  return showSelfAd;
}

// ---- the rest ----

void AdSdk::DelayCallback(float delay, Callback<> callback) { StartRoutine(Delayed(delay, std::move(callback))); }

// The callback is taken by value on purpose: the coroutine keeps its own copy through the wait,
// after the caller's has gone.
engine::Routine AdSdk::Delayed(float delay, Callback<> callback) {
  co_await engine::WaitSeconds{delay};
  InvokeIfSet(callback);
}

void AdSdk::SetOrientation(bool landscape, bool hideBanner, bool forceReqAd, float delay) {
  isLandscape = landscape;
  DebugLog("SetOrientation isLandscape:" + Flag(landscape) + ",force:" + Flag(forceReqAd) +
           "hideBanner:" + Flag(hideBanner));
  if (hideBanner) HideBanner();
  // The reload waits for delay and then requests every format again. isLandscape was stored above,
  // so those requests run under the new orientation.
  if (forceReqAd && adInited) DelayCallback(delay, [this] { StartReqAds(); });
}

void AdSdk::SetAdItemActive(const std::string& adItemName, bool active) {
  if (AdBase* ad = FindAd(adItemName)) ad->SetActive(active);
}

void AdSdk::SetMute() {
  // The game mutes at start-up, before any adapter exists; nothing un-mutes during a run.
  muteRequested = true;
  for (auto& [name, ad] : adList) ad->SetMute();
}

engine::Node* AdSdk::GetAdBreakGameObj() {
  // The overlay is made on first need, hidden, and kept. It takes its parent before its position
  // and scale, because those are local to the parent. Without a supplier or an ad layer the result
  // is null, and SetAdBeakObjActive then does nothing.
  if (!adBreakObj && adBreakItemCallback && canvasGo) {
    if (engine::Node* overlay = adBreakItemCallback()) {
      overlay->SetParent(canvasGo.Get());
      overlay->SetLocalPosition({0, 0, 0});
      overlay->SetLocalScale({1, 1, 1});
      overlay->SetAsLastSibling();
      overlay->SetActive(false);
      adBreakObj = overlay;
    }
  }
  return adBreakObj.Get();
}

void AdSdk::SetAdBeakObjActive(bool active) {
  engine::Node* overlay = GetAdBreakGameObj();
  if (!overlay) return;
  overlay->SetActive(active);
  // Moved to the end again at each show, since other nodes may have joined the ad layer after it
  // was made.
  if (active) overlay->SetAsLastSibling();
}

// Going to the background stamps the time, and coming back applies the resume rule to it. The
// adapters are told in both cases, on a return after the rule has run.
void AdSdk::OnApplicationPause(bool pauseStatus) {
  if (!adInited) return;
  if (pauseStatus) {
    pauseDT = NowMs();
  } else {
    ResumeRule();
  }
  for (auto& [name, ad] : adList) ad->OnPause(pauseStatus);
}

engine::Routine AdSdk::ResumeVideo() {
  // Nobody asked for this video: it waits for the table as an interstitial does.
  co_await engine::WaitUntil{[this] { return TableIsQuiet(); }};
  ShowRewardedVideo(Callback<bool>());
}

void AdSdk::ResumeRule() {
  const AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const double minutes = static_cast<double>(NowMs() - pauseDT) / kMsPerMinute;
  // Both values are in minutes: an absence of 90000 ms is 1.5, which passes a video_menu of 1 but
  // not of 2. An adResume of 0 or less turns resume ads off.
  if (minutes < config->video_menu || config->adResume <= 0) return;
  DebugLog("OnResume ts.TotalMinutes: " + std::to_string(minutes) + ", ready to play resume ad!");
  switch (config->adResume) {
    case 1:
      ShowInterstitial(Exclude{}, nullptr);
      break;
    case 2:
      // Without a loaded video, an interstitial takes its place. The video waits in its own
      // routine until the table is quiet; ShowInterstitial has that wait built in.
      if (IsVideoReady()) {
        StartRoutine(ResumeVideo());
      } else {
        ShowInterstitial(Exclude{}, nullptr);
      }
      break;
    case 3:
      // AdOpenManager installs this hook when it sets itself up; until then, a resume in this mode
      // shows nothing.
      if (adOpenShowCallback) adOpenShowCallback();
      break;
    default:
      break;
  }
}
