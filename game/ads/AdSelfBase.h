#pragma once

#include <memory>
#include <string>

#include "game/ads/AdBase.h"

struct SelfAdCampaign;

// The base of the self-promotion adapter (provider "own"): besides the network formats it shows
// a chosen house campaign, and it answers the orchestrator's campaign lookups.
class AdSelfBase : public AdBase {
 public:
  // Shows the campaign's interstitial; tracking names the place that asked.
  virtual void ShowInterstitial(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking) {
    (void)adUnit;
    (void)tracking;
  }
  using AdBase::ShowInterstitial;

  // The campaign of this identifier when it can be shown now (app not installed, icon and
  // picture for the orientation loaded), else null.
  virtual std::shared_ptr<SelfAdCampaign> TryGetAdCampaign(const std::string& id, bool isPortrait) {
    (void)id;
    (void)isPortrait;
    return nullptr;
  }
  // The next campaign with a loaded picture for the orientation (rotated to the end), else null.
  virtual std::shared_ptr<SelfAdCampaign> GetInterstitial(bool isPortrait) {
    (void)isPortrait;
    return nullptr;
  }
};
