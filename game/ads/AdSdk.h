#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdBase.h"
#include "game/ads/RemoteMode.h"
#include "game/foundation/Callback.h"
#include "game/foundation/Singleton.h"
#include "game/framework/RewardedVideo.h"

class AdSelfBase;
struct SelfAdCampaign;

// What went wrong at the orchestrator's level, as broadcast with "MESSAGE_ADSDK_ERROR_EVENT".
enum class AdSdkError {
  undefine = 0,
  fetch_remoteconfig_error = 1,
  interstitial_show_nofill = 2,
  rewardvideo_show_nofill = 3,
  rewardinti_show_nofill = 4,
};

// The one object the game talks to for ads. Once the ad configuration is ready it creates one
// adapter per configured provider through the factory it was given, starts their loads and, at
// each request, picks which loaded adapter shows: banners by highest priority, the full-screen
// formats by a priority-weighted draw. It applies the show rules (format switches, ads only
// after a rating, interstitial cadence, pre-show delay, ad-break overlay, the ad on return after
// a long absence), re-broadcasts every adapter event on the event bus and hands the result of a
// rewarded ad back to its caller. Adapter events may arrive on any thread: OnAdEvent only queues
// them, and the queue is run on the main thread once per frame, in arrival order. Everything
// else is main-thread only.
class AdSdk : public Singleton<AdSdk>, public RewardedVideo {
 public:
  static constexpr const char* TAG = "[QB.AdSdk]";
  static constexpr const char* MESSAGE_ADSDK_ADITEMS_READY = "MESSAGE_ADSDK_ADITEMS_READY";
  static constexpr const char* MESSAGE_ADSDK_EVENT = "MESSAGE_ADSDK_EVENT";
  static constexpr const char* MESSAGE_ADSDK_ERROR_EVENT = "MESSAGE_ADSDK_ERROR_EVENT";
  static constexpr const char* MESSAGE_REWARDED_VIDEO_COMPLETE = "MESSAGE_REWARDED_VIDEO_COMPLETE";

  using AdCreateAdItemCallback = std::function<std::unique_ptr<AdBase>(const std::string& adProvider)>;
  using AdBreakItemCallback = std::function<engine::Node*()>;
  using AdBannerStateCallback = std::function<void(bool state)>;
  using AdOpenShowCallback = std::function<void()>;
  using AdIsMuteCallback = std::function<bool()>;
  using AdCheckShowBannerCallback = std::function<bool()>;
  using AdCheckShowSelfAdCallback = std::function<bool()>;
  using AdCheckFullScreenCallback = std::function<bool()>;
  using Exclude = std::vector<std::string>;

  static inline AdBannerPosition BANNER_POSITION = AdBannerPosition::Bottom;
  // The provider mode the ad configuration looks for; the framework settings asset may change it.
  static inline RemoteMode REMOTECONFIG_MODE = RemoteMode::Engine;
  // The running application's version, compared with "skip_version".
  static inline std::string applicationVersion;
  // "force_redirect" 1 at start-up: the platform glue opens the replacement app's store link
  // unless that app is installed. Unset: nothing is opened.
  static inline std::function<void(const std::string& url)> redirectOpener;

  // Stores the factory, the layer that parents adapter views and the overlay, and whether the
  // best banner shows by itself. The first call starts the start-up routine; later calls only
  // re-parent the adapters.
  void Init(engine::Node* go, AdCreateAdItemCallback item, bool autoShowBanner);
  void SetAdBreakItemCallback(AdBreakItemCallback callback) { adBreakItemCallback = std::move(callback); }
  bool isAdInited() const { return adInited; }

  // The cadence rule (every show_interval-th game, or a cool-down), then ShowInterstitial.
  // True when an interstitial has been scheduled.
  bool ShowSmartInterstitial(int times, const Exclude& exclude = {}, Callback<> afterClose = nullptr);
  // The format switch and the rating rule, then a weighted draw among the loaded adapters not
  // excluded; true when one was scheduled. afterClose runs once when that interstitial closes or
  // fails to show; every call replaces a pending one.
  bool ShowInterstitial(const Exclude& exclude = {}, Callback<> afterClose = nullptr);
  // A house campaign's interstitial through the self-promotion adapter, when there is one.
  void ShowInterstitial(std::shared_ptr<SelfAdCampaign> campaign, const std::string& tracking);
  // Puts the best loaded banner on screen.
  void ShowBanner();
  // Takes the banner off and keeps it off until ShowBanner.
  void HideBanner();
  // The banner choice when banners show by themselves or one was shown.
  void AutoShowBanner();
  // Shows a rewarded video; the callback later gets true (reward earned) or false. It is not
  // called when the format is off, the orchestrator has not started or nothing is loaded:
  // callers ask IsVideoReady first.
  void ShowRewardedVideo(Callback<bool> videoFinishCallback);
  template <typename F>
  requires Callback<bool>::IsTarget<F>
  void ShowRewardedVideo(F&& videoFinishCallback) {
    ShowRewardedVideo(Callback<bool>(std::forward<F>(videoFinishCallback)));
  }
  // Without a callback a finished video broadcasts "MESSAGE_REWARDED_VIDEO_COMPLETE".
  void ShowRewardedVideo() { ShowRewardedVideo(Callback<bool>()); }
  // The format is on and some adapter has a video loaded.
  bool IsVideoReady() const override;
  int GetVideoReadyCount() const;
  bool IsRectangleReady() const;
  // Shows a rewarded interstitial; the callback always gets the result, true on reward.
  void ShowRewardInterstitial(Callback<bool> callback);
  bool IsRewardInterstitialReady() const;
  // The next recommended house campaign that can show now (rotated to the end), else null.
  std::shared_ptr<SelfAdCampaign> GetRecommendCampaign();
  // A house interstitial with a loaded picture for the current orientation, else null.
  std::shared_ptr<SelfAdCampaign> GetQuitSelfAdCampaign();
  // Whether self-promotion may show (the hook decides when it is set).
  bool IsShowSelfAd();
  // Runs the callback after delay seconds on the main thread.
  void DelayCallback(float delay, Callback<> callback);
  void SetOrientation(bool isLandscape, bool hideBanner, bool forceReqAd, float delay);
  bool IsLandscape() const { return isLandscape; }
  // Zeroes or restores one adapter's priorities.
  void SetAdItemActive(const std::string& adItemName, bool active);
  // Mutes every adapter, and those created later before their first loads.
  void SetMute();
  bool IsMuteAd() const { return muteRequested || (adIsMuteCallback && adIsMuteCallback()); }
  // The ad-break overlay, fetched once from its supplier and parked on the ad layer.
  engine::Node* GetAdBreakGameObj();
  void SetAdBeakObjActive(bool active);
  // The adapters' event callback: only queues the event for the main thread. Any thread.
  void OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent);
  // The app went to the background (true) or came back (false).
  void OnApplicationPause(bool pauseStatus);
  void DebugLog(const std::string& text) const;

  // Runs the queued adapter events in arrival order. Main thread; the queue posts it itself.
  void DrainEvents();
  // Whether a full-screen ad (ours or an app-open ad) is on screen now.
  bool IsFullScreenAdShowing() const { return fullScreenAdUp || appOpenShowing; }
  // Whether the table lets a full-screen ad open now: no card is dragged or moving.
  bool TableIsQuiet() const { return !canOpenFullScreenCallback || canOpenFullScreenCallback(); }
  // The app-open ad manager reports its ad here, so no other full-screen ad opens over it.
  void SetAppOpenShowing(bool showing) { appOpenShowing = showing; }

  // RewardedVideo, for the dialogs below the ad layer.
  void ShowRewardedVideo(std::function<void(bool)> finished) override;

  // Adapters by provider name, in creation order.
  const std::vector<std::pair<std::string, std::unique_ptr<AdBase>>>& AdList() const { return adList; }
  AdBase* FindAd(const std::string& name) const;

  // Hooks the game and the bootstrap install.
  AdBannerStateCallback bannerStateCallback;
  AdOpenShowCallback adOpenShowCallback;
  AdIsMuteCallback adIsMuteCallback;
  AdCheckShowBannerCallback checkShowBannerCallback;
  AdCheckShowSelfAdCallback checkShowSelfAdCallback;
  // Asked before a full-screen ad opens: false while the table is busy (a card dragged or
  // moving); the show waits until it answers true.
  AdCheckFullScreenCallback canOpenFullScreenCallback;

  // Draws for the weighted choices: [0, max). The engine's generator unless a test sets it.
  static int DrawBelow(int max);

  // The weighted choices, exposed for their tests: among the loaded adapters (not excluded,
  // priority above 0) each wins with the chance of its priority over their total.
  AdBase* GetShowInterstitialItem(const Exclude& exclude);
  AdBase* GetShowRewardVideo();
  AdBase* GetShowRewardInterstitial();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct QueuedEvent {
    AdBase* ad;
    AdBase::AdEvent event;
  };

  engine::Routine StartUp();
  void DoInitAds();
  void DoInitMediationAds();
  void ParseRecommendOpt();
  // The adapters exist: installs this as the dialogs' rewarded-video source.
  void MarkAdInited();
  // Stores the created "own" adapter; false when it is not a self-promotion adapter.
  bool TakeSelfAd(std::unique_ptr<AdBase>& item);
  void StartReqAds();
  void FireEvent(AdBase* ad, AdBase::AdEvent event);
  void DoShowBanner();
  void DoHideBanner();
  void ReportBannerState();
  engine::Routine DelayedInterstitial(AdBase* ad);
  engine::Routine Delayed(float delay, Callback<> callback);
  void ResumeRule();
  engine::Routine ResumeVideo();
  void DeliverRewardInterstitial(bool result);
  bool CanOpenFullScreen() const;
  // Walks adList; weigh gives each adapter's weight (0: not a candidate) and its debug line.
  AdBase* DrawWeighted(const std::function<std::pair<int, std::string>(const std::string&, AdBase&)>& weigh);
  bool PassesRating() const;
  int64_t NowMs() const;

  std::vector<std::pair<std::string, std::unique_ptr<AdBase>>> adList;
  AdBase* currentBanner = nullptr;
  engine::Ref<engine::Node> canvasGo;
  bool isInited = false;
  bool isRequestAd = false;
  bool adInited = false;
  bool showSelfAd = false;
  bool isLandscape = false;
  int64_t pauseDT = 0;  // local time of the last pause, in ms
  std::unique_ptr<AdBase> selfAdOwner;
  AdSelfBase* selfAdWrapper = nullptr;
  std::vector<std::string> recommendAds;
  engine::Ref<engine::Node> adBreakObj;
  Callback<bool> rewardInterstitialCallback;
  bool latelyShowInti = false;  // false: no interstitial shown in this run yet
  int64_t latelyShowIntiDT = 0;
  bool isMediationInited = false;
  bool isAutoShowBanner = true;
  bool isShowBanner = false;
  Callback<bool> rewardedVideoCallback;
  Callback<> interstitialCloseCallback;
  AdBreakItemCallback adBreakItemCallback;
  AdCreateAdItemCallback createAdItemCallback;
  bool fullScreenAdUp = false;
  bool interstitialOnItsWay = false;  // scheduled, waiting for its delay, the break or the table
  bool appOpenShowing = false;
  int pauseToken = 0;
  bool muteRequested = false;  // the game asked for silence before the adapters existed

  static inline engine::Ref<AdSdk> live;  // the instance the posted drains reach
  static inline std::mutex adEventsLock;
  static inline std::vector<QueuedEvent> adEventsQueue;
  static inline std::atomic<bool> adEventsQueueEmpty{true};
};
