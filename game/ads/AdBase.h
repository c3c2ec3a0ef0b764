#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class AdConfig;
namespace engine {
class Node;
}  // namespace engine

// Where a banner sits on the screen.
enum class AdBannerPosition { Top = 0, Bottom = 1, Custom = 2 };

// One ad source behind the orchestrator: it reads its unit identifiers and per-format
// priorities from the ad configuration under its provider name, requests only the formats that
// are switched on and have a priority, counts failed loads for bounded retries and reports every
// event through one callback. Events may be reported from any thread; the orchestrator queues
// them for the main thread. Requests, shows and hides are main-thread calls.
class AdBase {
 public:
  static constexpr const char* TAG = "[QB.AdBase]";

  enum class AdEvent {
    banner_request = 0,
    banner_loaded = 1,
    banner_failed = 2,
    banner_click = 3,
    banner_show = 4,
    interstitial_request = 5,
    interstitial_loaded = 6,
    interstitial_failed = 7,
    interstitial_opened = 8,
    interstitial_click = 9,
    interstitial_closed = 10,
    interstitial_show_success = 11,
    interstitial_show_failed = 12,
    rewardvideo_request = 13,
    rewardvideo_loaded = 14,
    rewardvideo_failed = 15,
    rewardvideo_click = 16,
    rewardvideo_opened = 17,
    rewardvideo_finished = 18,
    rewardvideo_closed = 19,
    rvinterstitial_request = 20,
    rvinterstitial_loaded = 21,
    rvinterstitial_failed = 22,
    rvinterstitial_opened = 23,
    rvinterstitial_show_failed = 24,
    rvinterstitial_finished = 25,
    rvinterstitial_closed = 26,
    rectangle_request = 27,
    rectangle_loaded = 28,
    rectangle_failed = 29,
    mediation_inited = 30,
    banner_is_show = 31,
  };
  using EventCallback = std::function<void(AdBase*, AdEvent)>;

  virtual ~AdBase() = default;

  // The provider name: it selects the configuration keys of this adapter.
  virtual std::string ToString() const { return "adbase"; }
  virtual void ChangeParent(engine::Node* go) { goParent = go; }
  // Defaults, priorities and unit identifiers from the configuration, then OnInit.
  virtual void Init(engine::Node* go, EventCallback callback);
  virtual void OnInit() {}
  virtual void OnRequestBanner() {}
  virtual void OnRequestRectangle() {}
  virtual void OnRequestInterstitial() {}
  virtual void OnRequestVideo() {}
  virtual void OnRequestRVInti() {}
  // Device identifiers that get test ads; before Init.
  virtual void AddTestDevices(const std::vector<std::string>&) {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowInterstitial() {}
  virtual void ShowRewardedVideo() {}
  virtual void ShowRewardedInterstitial() {}
  virtual bool IsBannerLoaded() { return false; }
  virtual bool IsInterstitalLoaded() { return false; }
  virtual bool IsVideoLoaded() { return false; }
  virtual bool IsRVInterstitalLoaded() { return false; }
  virtual void OnPause(bool) {}
  virtual void SetMute() {}
  virtual void SetBannerPosition(AdBannerPosition position) { bannerPosition = position; }
  virtual bool IsRectangleLoaded() { return false; }
  virtual void ShowRectangle(int, int) {}
  virtual void HideRectangle() {}
  // The mediation adapter starts the loads of the mediation path when it is initialised.
  virtual bool IsMediationClass() { return false; }

  // Retry settings from the configuration, the callback and parent; failure counters and
  // loaded flags cleared.
  void SetDefaultValue(engine::Node* go, EventCallback callback);
  // True re-reads the priorities from the configuration; false zeroes them, so this adapter is
  // never chosen and requests nothing.
  void SetActive(bool active);
  // The five priorities from "banner_opts", "full_opts", "video_opts", "rect_opts" and
  // "rfull_opts" under name + "_b", "_f", "_v", "_r", "_rf"; an absent one keeps its value.
  void GetPriority();
  // The unit identifiers and application key from name + "_ids".
  void GetAdIds();
  // Each requests its format when it is switched on and this adapter has a priority for it.
  void RequestBanner();
  void RequestInterstitial();
  void RequestVideo();
  void RequestRVInti();
  // Hands an event to the orchestrator's callback.
  void SafeCallback(AdEvent event);
  void DebugLog(const std::string& text) const;
  int GetRetryInterval() const { return retryInterval; }
  // reqTimes counts the failed loads so far, the latest included: retryTimes failures are
  // retried, the one after them is not.
  bool CanRetryReq(int reqTimes) const { return reqTimes <= retryTimes; }
  bool CanRetryBannerReq() const { return CanRetryReq(bannerRetry); }
  bool CanRetryIntiReq() const { return CanRetryReq(interstitialRetry); }
  bool CanRetryVideoReq() const { return CanRetryReq(rewardVideoRetry); }
  bool CanRetryRVIntiReq() const;
  // A failed load: the flag cleared, the failure event and the failure counted.
  void OnBannerLoadFailed(const std::string& error);
  void OnIntiLoadFailed(const std::string& error);
  void OnRewardVideoFailed(const std::string& error);
  void OnRVIntiFailed(const std::string& error);

  // The name of an event as it is logged and reported.
  static const char* EventName(AdEvent event);

 private:
  // The request gate every format shares: switched on, a priority, then the request event.
  void RequestFormat(bool AdConfig::*formatOn, int priority, AdEvent requestEvent, void (AdBase::*onRequest)());

 public:
  // The loaded flags and failure counters are written by the client's threads and read on the
  // main thread.
  EventCallback eventCallback;
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
  int priorityBanner = 0;
  int priorityInterstitial = 0;
  int priorityVideo = 0;
  int priorityRectangle = 0;
  int priorityRVInti = 0;
  engine::Node* goParent = nullptr;  // the ad layer; it outlives every adapter
  std::string appKey;
  std::string idBanner;
  std::string idInterstitail;
  std::string idRVInti;
  std::string idVideo;
  std::string idRectangle;
  std::atomic<bool> bannerLoaded{false};
  std::atomic<bool> rectangleLoaded{false};
  std::atomic<bool> interstitialLoaded{false};
  std::atomic<bool> rvintiLoaded{false};
  int bannerPosX = 0;
  int bannerPosY = 0;
  int retryInterval = 10;
  int retryTimes = 5;
  std::atomic<int> bannerRetry{0};
  std::atomic<int> interstitialRetry{0};
  std::atomic<int> rewardVideoRetry{0};
  std::atomic<int> rectangleRetry{0};
  std::atomic<int> rvintiRetry{0};
  int bannerStamp = 0;
  int interstitialStamp = 0;
  int rewardedVideoStamp = 0;
  int retangleStamp = 0;
  int rvintiStamp = 0;
  int bannerSize = 50;
  bool debugLog = true;
};
