#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ads/JsonSelfAd.h"
#include "game/ads/SelfAdCampaign.h"
#include "game/foundation/Singleton.h"

// The maker's own campaigns: the campaign file from the asset server, its icons and pictures
// fetched into the download cache, apps already on the device left without pictures. Campaigns
// become usable one by one as their pictures arrive; each use moves a campaign to the end.
class SelfAd : public Singleton<SelfAd> {
 public:
  // Paths on the asset server of the campaign file and of the icon and picture folders.
  static constexpr const char* kConfPath = "remote_config/conf/normal.conf";
  static constexpr const char* kIconPath = "remote_config/icon/";
  static constexpr const char* kPicPath = "remote_config/pic/";
  // The campaign file gets this many attempts after the first.
  static constexpr int kConfRetry = 3;

  // Deployment settings, filled by the platform glue before the first Init: the asset server's
  // address ("http://host/"; empty: the defaults point nowhere and there are no campaigns), this
  // app's identifier (its own campaigns are skipped) and the installed-app check.
  static inline std::string assetServer;
  static inline std::string applicationIdentifier;
  static inline std::function<bool(const std::string& packageName)> isInstalled;

  std::vector<std::shared_ptr<SelfAdCampaign>> selfAdUnitList;
  bool isInit = false;
  bool isPortraitReady = false;
  bool isLandscapeReady = false;
  std::string mConfUrl, mIconUrl, mPicUrl;

  // Once: the three locations (the server's defaults for empty ones), then the campaign file.
  void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
  // A copy of the campaign list.
  std::vector<std::shared_ptr<SelfAdCampaign>> GetAllAds() const { return selfAdUnitList; }
  // The first campaign with that id, when it is not installed and has an icon and a picture
  // for the orientation; null otherwise.
  std::shared_ptr<SelfAdCampaign> TryGetAdCampaign(const std::string& id, bool isPortrait);
  // The first campaign with a loaded picture for the orientation, moved to the end; or null.
  std::shared_ptr<SelfAdCampaign> GetInterstitial(bool isPortrait);
  // Whether some campaign has a loaded picture for the orientation; latches once true.
  bool InterstitialReady(bool isPortrait);

  // The campaign file's text arrived: its campaigns are built one per fixed step.
  void OnConfig(const std::string& content);

 private:
  engine::Routine FetchRoutine(JsonSelfAd file);
  // The icon or picture's file: at once from the cache, else downloaded.
  static void FetchPicture(const std::shared_ptr<SelfAdAsset>& asset);
  std::shared_ptr<SelfAdCampaign> MakeCampaign(const JsonSelfAdJsonApp& app, SelfAdCampaign::Assets icons) const;
};
