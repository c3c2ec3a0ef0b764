#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/ads/AdSelfBase.h"

class SelfAd;
class SelfAdInterstitial;

// The adapter of provider "own": the maker's campaigns as interstitials. It loads nothing of
// its own; it is ready once a campaign picture is cached, and it never shows a banner.
class SelfAdWrapper : public AdSelfBase {
 public:
  static constexpr float BANNER_HEIGHT = 100;

  SelfAd* selfAd = nullptr;
  engine::Ref<engine::Node> canvasGo;  // the ad layer
  engine::Ref<SelfAdInterstitial> uiInterstitial;

  std::string ToString() const override { return "own"; }
  // The base set-up, then the campaign file from "own_opts" "conf", "icon_url", "pic_url".
  void Init(engine::Node* go, EventCallback callback) override;
  void ChangeParent(engine::Node* go) override;
  bool IsInterstitalLoaded() override;
  bool IsBannerLoaded() override { return false; }
  void ShowBanner() override;
  void HideBanner() override {}
  // The next campaign with a picture, when self-promotion may show.
  void ShowInterstitial() override;
  // That campaign's interstitial; its close is reported as interstitial_closed.
  void ShowInterstitial(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking) override;
  std::shared_ptr<SelfAdCampaign> TryGetAdCampaign(const std::string& id, bool isPortrait) override;
  std::shared_ptr<SelfAdCampaign> GetInterstitial(bool isPortrait) override;

 private:
  // The interstitial view of the ad layer (inactive ones included), or null.
  void FindInterstitial();
};
