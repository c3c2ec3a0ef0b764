/*
 * Answers which of a campaign's icons and pictures can be shown now, and hands out their local
 * paths. The assets are changed from outside as downloads finish, so each question scans them
 * until its latch is set. Icons are handed out in turn, interstitial pictures at random.
 */
#include "game/ads/SelfAdCampaign.h"

#include <algorithm>

#include "game/ads/AdUtils.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

}  // namespace

std::string SelfAdAsset::ToString() const {
  return "SelfAdAsset id: " + id + ", assetUrl: " + assetUrl + ", isLoaded: " + Flag(isLoaded) +
         ", priority: " + std::to_string(priority);
}

// The latch is the caller's member, passed by reference, which is how a const method can set it.
// An installed app is not scanned, so its latch keeps the value it had; an empty list gives false.
bool SelfAdCampaign::Loaded(const Assets& assets, bool& latch) const {
  if (packageInstalled) return latch;
  if (!latch) latch = std::any_of(assets.begin(), assets.end(), [](const auto& asset) { return asset->isLoaded; });
  return latch;
}

bool SelfAdCampaign::IsIconLoaded() { return Loaded(assetsIcon, iconLoaded); }
bool SelfAdCampaign::IsPortraitLoaded() { return Loaded(assetsPortrait, portraitLoaded); }
bool SelfAdCampaign::IsLandscapeLoaded() { return Loaded(assetsLandscape, landscapeLoaded); }

std::string SelfAdCampaign::GetIconUnit() {
  const auto it = std::find_if(assetsIcon.begin(), assetsIcon.end(), [](const auto& asset) { return asset->isLoaded; });
  if (it == assetsIcon.end()) return "";
  // The copy keeps the icon alive through the erase and is what goes back in at the end.
  std::shared_ptr<SelfAdAsset> icon = *it;
  assetsIcon.erase(it);
  assetsIcon.push_back(icon);
  QBLog::Debug("GetIconUnit " + icon->ToString());
  return icon->assetUrl;
}

std::string SelfAdCampaign::GetInterstitial(bool isPortrait) const {
  std::vector<std::string> loaded;
  for (const auto& asset : isPortrait ? assetsPortrait : assetsLandscape)
    if (asset->isLoaded) loaded.push_back(asset->assetUrl);
  // Must come before the draw, whose result is used directly as an index and so has to lie between
  // 0 and size - 1.
  if (loaded.empty()) return "";
  return loaded[static_cast<size_t>(AdUtils::GetRandomInt(static_cast<int>(loaded.size())))];
}

std::string SelfAdCampaign::ToString() const {
  return "SelfAdCampaign id: " + id + ", url: " + url + ", packageInstalled: " + Flag(packageInstalled) +
         ", icons: " + std::to_string(assetsIcon.size()) + ", portraits: " + std::to_string(assetsPortrait.size());
}
