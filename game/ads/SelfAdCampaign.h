#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ads/SelfAdAsset.h"

// A promoted app: its link, texts and the icons and pictures that have been fetched for it.
// The assets are shared, so that a download finishing later updates the campaign it belongs to.
struct SelfAdCampaign {
 public:
  using Assets = std::vector<std::shared_ptr<SelfAdAsset>>;

  Assets assetsPortrait;
  Assets assetsLandscape;  // never filled: the file has no landscape pictures
  Assets assetsIcon;
  std::string id, title, desc, url;
  int priority = 0;
  int reward = 0;
  bool packageInstalled = false;

  // Whether any asset of the list is loaded (an installed app: never). Latches once true.
  bool IsIconLoaded();
  bool IsPortraitLoaded();
  bool IsLandscapeLoaded();
  bool IsInterstitialLoaded(bool isPortrait) { return IsPortraitLoaded() || IsLandscapeLoaded(); }
  // The first loaded icon's local path, which then goes to the end of the list; "" when none.
  std::string GetIconUnit();
  // A uniformly drawn loaded picture's local path for the orientation; "" when none.
  std::string GetInterstitial(bool isPortrait) const;

  std::string ToString() const;

 private:
  bool Loaded(const Assets& assets, bool& latch) const;

  bool portraitLoaded = false;
  bool landscapeLoaded = false;
  bool iconLoaded = false;
};
