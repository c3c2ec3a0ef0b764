/*
 * Holds the part of an ad source that does not depend on a network: settings, request gating,
 * failure counting and event delivery. Init fills the retry settings, priorities and identifiers
 * before it calls OnInit, so a subclass can rely on them there. The four Request methods share one
 * gate, which raises the request event and then calls the subclass hook. Failed loads come back
 * through the failure handlers, whose counters decide whether another try is allowed. Events leave
 * through SafeCallback.
 */
#include "game/ads/AdBase.h"

#include <utility>

#include "game/ads/AdConfig.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

// The configuration's value of name in key, or current when it is absent or not a number.
int Read(AdConfig& config, const std::string& key, const std::string& name, int current) {
  return AdConfig::GetOptAsInt(config.GetOpts(key), name, current);
}

// The field's own value serves as the default, so an identifier missing from the map is left as it
// was.
void ReadId(const AdConfig::Opts& ids, const std::string& name, std::string& field) {
  field = AdConfig::GetOptAsString(ids, name, field);
}

}  // namespace

void AdBase::Init(engine::Node* go, EventCallback callback) {
  SetDefaultValue(go, std::move(callback));
  SetActive(true);
  GetAdIds();
  OnInit();
}

void AdBase::SetDefaultValue(engine::Node* go, EventCallback callback) {
  // Without a configuration the retry settings keep what they held, which is 10 and 5 on a new
  // object.
  if (const AdConfig* config = AdConfig::Instance()) {
    retryInterval = config->retry_interval;
    retryTimes = config->retry_times;
  }
  eventCallback = std::move(callback);
  goParent = go;
  bannerRetry = interstitialRetry = rewardVideoRetry = rvintiRetry = 0;
  bannerLoaded = interstitialLoaded = rvintiLoaded = false;
}

void AdBase::SetActive(bool active) {
  DebugLog("SetActive " + Flag(active));
  if (active) {
    GetPriority();
  } else {
    // After this, an entry absent from the configuration stays 0 on reactivation too, because
    // GetPriority falls back on the current value.
    priorityBanner = priorityInterstitial = priorityVideo = priorityRectangle = priorityRVInti = 0;
  }
  DebugLog("Priority priorityBanner:" + std::to_string(priorityBanner) + ", priorityInterstitial:" +
           std::to_string(priorityInterstitial) + ", priorityVideo:" + std::to_string(priorityVideo) +
           ", priorityRectangle:" + std::to_string(priorityRectangle) +
           ", priorityRVInti:" + std::to_string(priorityRVInti));
}

void AdBase::GetPriority() {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  // The provider name prefixes each entry: for admob2, "admob2_b=3" inside the value of
  // "banner_opts" gives priorityBanner 3.
  const std::string n = ToString();
  priorityBanner = Read(*config, "banner_opts", n + "_b", priorityBanner);
  priorityInterstitial = Read(*config, "full_opts", n + "_f", priorityInterstitial);
  priorityVideo = Read(*config, "video_opts", n + "_v", priorityVideo);
  priorityRectangle = Read(*config, "rect_opts", n + "_r", priorityRectangle);
  priorityRVInti = Read(*config, "rfull_opts", n + "_rf", priorityRVInti);
}

void AdBase::GetAdIds() {
  AdConfig* config = AdConfig::Instance();
  const std::string n = ToString();
  // An empty map covers both a missing configuration and a provider that is not ready; the
  // identifiers then keep their earlier values.
  const AdConfig::Opts ids = config ? config->GetOpts(n + "_ids") : AdConfig::Opts{};
  if (ids.empty()) {
    DebugLog("GetAdIds get ad ids failed.");
    return;
  }
  ReadId(ids, n + "_b", idBanner);
  ReadId(ids, n + "_f", idInterstitail);
  ReadId(ids, n + "_v", idVideo);
  ReadId(ids, n + "_r", idRectangle);
  ReadId(ids, n + "_rf", idRVInti);
  appKey = AdConfig::GetOptAsString(ids, "app_key", "");
}

// formatOn points at one of the configuration's switches and onRequest at a virtual hook, so the
// call through it reaches the subclass's override.
void AdBase::RequestFormat(bool AdConfig::*formatOn, int priority, AdEvent requestEvent, void (AdBase::*onRequest)()) {
  const AdConfig* config = AdConfig::Instance();
  if (!config || !(config->*formatOn) || priority <= 0) return;
  // The event goes out before the hook runs, so an adapter that fails at once inside the hook
  // still reports request first and failure second.
  SafeCallback(requestEvent);
  (this->*onRequest)();
}

void AdBase::RequestBanner() {
  RequestFormat(&AdConfig::showBanner, priorityBanner, AdEvent::banner_request, &AdBase::OnRequestBanner);
}

void AdBase::RequestInterstitial() {
  RequestFormat(&AdConfig::showInterstitial, priorityInterstitial, AdEvent::interstitial_request,
                &AdBase::OnRequestInterstitial);
}

void AdBase::RequestVideo() {
  RequestFormat(&AdConfig::showRewardedVideo, priorityVideo, AdEvent::rewardvideo_request, &AdBase::OnRequestVideo);
}

void AdBase::RequestRVInti() {
  RequestFormat(&AdConfig::showRVInti, priorityRVInti, AdEvent::rvinterstitial_request, &AdBase::OnRequestRVInti);
}

void AdBase::SafeCallback(AdEvent event) {
  // Before Init there is no callback and the event is dropped; calling an empty std::function
  // would throw.
  if (eventCallback) eventCallback(this, event);
}

void AdBase::DebugLog(const std::string& text) const {
  if (debugLog) QBLog::Debug(TAG, ToString() + " " + text);
}

bool AdBase::CanRetryRVIntiReq() const {
  // With retryTimes at 5, the fifth failure still gives true and the sixth gives false.
  const bool result = CanRetryReq(rvintiRetry);
  DebugLog("CanRetryRVIntiReq: " + Flag(result) + " ,retryTimes: " + std::to_string(rvintiRetry));
  return result;
}

void AdBase::OnBannerLoadFailed(const std::string& error) {
  DebugLog("RequestBanner OnAdFailedToLoad error: " + error);
  // Cleared before the event, so a callback that looks at the flag already sees that no banner is
  // loaded.
  bannerLoaded = false;
  SafeCallback(AdEvent::banner_failed);
  ++bannerRetry;
}

void AdBase::OnIntiLoadFailed(const std::string& error) {
  DebugLog("interstitial OnAdFailedToLoad error: " + error);
  interstitialLoaded = false;
  SafeCallback(AdEvent::interstitial_failed);
  ++interstitialRetry;
}

void AdBase::OnRewardVideoFailed(const std::string& error) {
  DebugLog("rewardvideo OnAdFailedToLoad error: " + error);
  // There is no flag to clear here, as this class keeps none for rewarded video.
  SafeCallback(AdEvent::rewardvideo_failed);
  ++rewardVideoRetry;
}

void AdBase::OnRVIntiFailed(const std::string& error) {
  DebugLog("Reward Interstitial LoadFailed: " + error);
  ++rvintiRetry;
  SafeCallback(AdEvent::rvinterstitial_failed);
}

const char* AdBase::EventName(AdEvent event) {
  // Indexed by the enum's value, so the order must match AdEvent exactly: banner_is_show is 31,
  // the last of 32 entries. An event added to the enum needs its name at the same place here.
  static constexpr const char* kNames[] = {
      "banner_request",
      "banner_loaded",
      "banner_failed",
      "banner_click",
      "banner_show",
      "interstitial_request",
      "interstitial_loaded",
      "interstitial_failed",
      "interstitial_opened",
      "interstitial_click",
      "interstitial_closed",
      "interstitial_show_success",
      "interstitial_show_failed",
      "rewardvideo_request",
      "rewardvideo_loaded",
      "rewardvideo_failed",
      "rewardvideo_click",
      "rewardvideo_opened",
      "rewardvideo_finished",
      "rewardvideo_closed",
      "rvinterstitial_request",
      "rvinterstitial_loaded",
      "rvinterstitial_failed",
      "rvinterstitial_opened",
      "rvinterstitial_show_failed",
      "rvinterstitial_finished",
      "rvinterstitial_closed",
      "rectangle_request",
      "rectangle_loaded",
      "rectangle_failed",
      "mediation_inited",
      "banner_is_show",
  };
  // A negative value turns into a huge unsigned index, so the single comparison rejects both ends.
  const auto index = static_cast<size_t>(event);
  return index < std::size(kNames) ? kNames[index] : "unknown";
}
