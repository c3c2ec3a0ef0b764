#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetworkClient.h"
#include "game/ads/AdBase.h"

// The adapter of the ad network client (the platform's: the local test network on the
// desktop, the network's SDK on a phone). Its handlers run on the client's threads: they only
// set flags and report events; every follow-up that loads again (retries, reloads after a
// close or a failed show) is posted to the main thread.
class AdAdmob : public AdBase {
 public:
  static constexpr const char* Msg_AdAdmob_OnPaidEvent = "Msg_AdAdmob_OnPaidEvent";

  ~AdAdmob() override;

  std::string ToString() const override { return "admob"; }
  void OnInit() override;
  void OnRequestBanner() override;
  void OnRequestInterstitial() override;
  void OnRequestVideo() override;
  void OnRequestRVInti() override;
  void AddTestDevices(const std::vector<std::string>& ids) override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  void ShowRewardedVideo() override;
  void ShowRewardedInterstitial() override;
  bool IsBannerLoaded() override { return bannerLoaded; }
  bool IsInterstitalLoaded() override;
  bool IsVideoLoaded() override;
  bool IsRVInterstitalLoaded() override;
  void SetMute() override;

  // The banner's size in design units for the screen: (width, min(90, width x 0.15625)).
  static std::pair<int, int> GetAdaptiveBannerSize(int safeWidth);
  // "code,message" of a client error.
  static std::string GetErrorMsg(const engine::AdError& error) {
    return std::to_string(error.code) + "," + error.message;
  }

  engine::AdHandle bannerView = 0;
  engine::AdHandle interstitial = 0;
  engine::AdHandle rewardVideo = 0;
  engine::AdHandle rewardedInterstitialAd = 0;
  std::atomic<bool> inited{false};
  std::atomic<bool> getReward{false};
  std::atomic<bool> getRVIntiReward{false};
  std::vector<std::string> testDeviceIds;

 protected:
  // What the client's initialisation completion does (main thread).
  virtual void OnClientInitialized(const std::vector<engine::AdAdapterStatus>& statuses);
  // The client is up; a mute asked for earlier takes effect now.
  void MarkInited();

 private:
  engine::AdNetworkClient* Client() const;
  // Runs work on the main thread unless this adapter is gone by then.
  void OnMain(std::function<void()> work);
  // A retry of a failed load after retryInterval seconds, while retries are left.
  void RetryLater(bool canRetry, void (AdBase::*request)());
  void Forget(engine::AdHandle& handle);
  // The paid message, broadcast on the main thread.
  void ReportPaid(const char* format);
  int NowSeconds() const;

  bool muteWanted_ = false;  // asked before the client was initialised
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
