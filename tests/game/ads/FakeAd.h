#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/services/Random.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"

namespace ads_test {

// An adapter whose loaded flags the test sets and whose shows and requests it counts.
class FakeAd : public AdBase {
 public:
  explicit FakeAd(std::string name, bool mediation = false) : name_(std::move(name)), mediation_(mediation) {}

  std::string ToString() const override { return name_; }
  bool IsMediationClass() override { return mediation_; }
  bool IsBannerLoaded() override { return banner; }
  bool IsInterstitalLoaded() override { return interstitial; }
  bool IsVideoLoaded() override { return video; }
  bool IsRVInterstitalLoaded() override { return rvInti; }
  void OnRequestBanner() override { ++requests; }
  void OnRequestInterstitial() override { ++requests; }
  void OnRequestVideo() override { ++requests; }
  void OnRequestRVInti() override { ++requests; }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  void ShowInterstitial() override { ++interstitialShows; }
  void ShowRewardedVideo() override { ++videoShows; }
  void ShowRewardedInterstitial() override { ++rvIntiShows; }
  void SetMute() override { ++mutes; }

  // Reports an event as the network would.
  void Report(AdEvent event) { SafeCallback(event); }

  bool banner = false, interstitial = false, video = false, rvInti = false;
  int requests = 0, bannerShows = 0, bannerHides = 0, interstitialShows = 0, videoShows = 0, rvIntiShows = 0;
  int mutes = 0;

 private:
  std::string name_;
  bool mediation_;
};

// A generator that always draws the same offset from the bottom of the range.
class FixedRandom : public engine::Random {
 public:
  int Range(int minInclusive, int maxExclusive) override {
    return maxExclusive <= minInclusive ? minInclusive : std::min(minInclusive + value, maxExclusive - 1);
  }
  int RangeInclusive(int minInclusive, int maxInclusive) override { return Range(minInclusive, maxInclusive + 1); }
  float Range(float minInclusive, float) override { return minInclusive; }
  void Seed(uint64_t) override {}
  int value = 0;
};

// A scene with the ad configuration ready from the given keys and the orchestrator started
// on fake adapters (factory: the names the test lists; mediation ones end in "m").
class AdSdkScene {
 public:
  using Values = std::map<std::string, std::string>;

  explicit AdSdkScene(Values values) {
    AdSdk::REMOTECONFIG_MODE = RemoteMode::Local;
    engine::Services services = engine::Services::Current();
    services.random = &random;
    engine::Services::Install(services);
    AdConfig::Providers providers;
    providers.push_back(std::make_unique<FakeProvider>(RemoteMode::Local, std::move(values)));
    AdConfig::Instance()->Init(std::move(providers));
    layer = harness.root().AddChild("CanvasAd");
  }

  // Starts the orchestrator; the configuration is ready, so the adapters exist on return.
  AdSdk& Start(bool autoShowBanner = true) {
    return StartWith(
        [this](const std::string& name) -> std::unique_ptr<AdBase> {
          auto ad = std::make_unique<FakeAd>(name, name.ends_with("m"));
          made[name] = ad.get();
          return ad;
        },
        autoShowBanner);
  }
  // Starts the orchestrator on the adapters this factory makes.
  AdSdk& StartWith(AdSdk::AdCreateAdItemCallback factory, bool autoShowBanner = true) {
    AdSdk& sdk = *AdSdk::Instance();
    sdk.Init(layer, std::move(factory), autoShowBanner);
    return sdk;
  }

  FakeAd& Ad(const std::string& name) { return *made.at(name); }

  AssetsRootScope root;
  engine::testing::Harness harness;
  FixedRandom random;
  engine::Node* layer = nullptr;
  std::map<std::string, FakeAd*> made;
};

}  // namespace ads_test
