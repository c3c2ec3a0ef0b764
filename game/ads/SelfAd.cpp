/*
 * Turns a downloaded campaign file into a rotating list of campaigns whose pictures fill in later.
 * Init requests the file, OnConfig parses it, and a routine builds the icon assets first and the
 * campaigns after them. Campaigns and download callbacks refer to the same asset objects, so a
 * finished download changes what the queries answer without touching the list. The queries may run
 * while the routine is still adding campaigns.
 */
#include "game/ads/SelfAd.h"

#include <map>

#include "engine/core/Waits.h"
#include "game/ads/AssetDownloader.h"
#include "game/foundation/BroadcastException.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

std::string OrDefault(const std::string& given, const char* path) {
  if (!given.empty()) return given;
  if (SelfAd::assetServer.empty()) return "";
  std::string url = SelfAd::assetServer;
  if (url.back() != '/') url += '/';
  return url + path;
}

// A BroadcastException is logged here so that it does not escape into the downloader running the
// callback.
void Announce(const SelfAdAsset& asset) {
  try {
    Messenger::Broadcast<SelfAdAsset>(SelfAdAsset::AD_ASSET_DOWNLOAD_COMPLETED, asset);
  } catch (const BroadcastException& error) {
    QBLog::Error(std::string("SelfAd: ") + error.what());
  }
}

}  // namespace

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
  if (isInit) return;
  // Set before the checks below, so a first call that finds no address or no downloader still
  // counts and later calls change nothing.
  isInit = true;
  mConfUrl = OrDefault(confUrl, kConfPath);
  mIconUrl = OrDefault(iconUrl, kIconPath);
  mPicUrl = OrDefault(picUrl, kPicPath);
  if (mConfUrl.empty()) {
    QBLog::Info("SelfAd: no asset server is set for this build; no campaigns");
    return;
  }
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader) return;
  engine::Ref<SelfAd> self(this);
  downloader->Download(true, mConfUrl, 0, kConfRetry, false, [self](const std::string& content) {
    QBLog::Debug("AdSdk selfad DownloadContent content: " + content.substr(0, 500));
    if (SelfAd* selfAd = self.Get()) selfAd->OnConfig(content);
  });
}

void SelfAd::OnConfig(const std::string& content) {
  if (content.empty()) return;
  std::string error;
  std::optional<JsonSelfAd> file = JsonSelfAd::FromJson(content, error);
  if (!file) {
    QBLog::Warning("SelfAd FromJson ex : " + error + " ,content : " + content.substr(0, 200));
    return;
  }
  StartRoutine(FetchRoutine(std::move(*file)));
}

// Waits one fixed step after each entry it keeps; skipped ones cost none. Three icons and two
// apps, all kept, take five steps, and the first campaign is listed after the third. The file is
// taken by value because the routine goes on after OnConfig has returned.
engine::Routine SelfAd::FetchRoutine(JsonSelfAd file) {
  std::map<std::string, SelfAdCampaign::Assets> iconsByPackage;
  for (const std::string& text : file.icon) {
    std::string error;
    const std::optional<SelfAdEntry> entry = JsonSelfAd::ParseEntry(text, error);
    if (!entry || (!applicationIdentifier.empty() && entry->package == applicationIdentifier)) continue;
    auto asset = std::make_shared<SelfAdAsset>(mIconUrl + entry->file, entry->priority, entry->package);
    QBLog::Debug("SelfAd OnFetchConfig " + asset->ToString());
    FetchPicture(asset);
    iconsByPackage[entry->package].push_back(asset);
    co_await engine::FixedStep{};
  }
  for (const JsonSelfAdJsonApp& app : file.app) {
    if (!applicationIdentifier.empty() && app.id == applicationIdentifier) continue;
    // Icons are matched by package, so the icon loop has to finish first; an app without icons
    // still becomes a campaign.
    const auto icons = iconsByPackage.find(app.id);
    selfAdUnitList.push_back(
        MakeCampaign(app, icons == iconsByPackage.end() ? SelfAdCampaign::Assets{} : icons->second));
    co_await engine::FixedStep{};
  }
}

std::shared_ptr<SelfAdCampaign> SelfAd::MakeCampaign(const JsonSelfAdJsonApp& app, SelfAdCampaign::Assets icons) const {
  auto campaign = std::make_shared<SelfAdCampaign>();
  campaign->id = app.id;
  campaign->url = app.url;
  campaign->priority = app.priority;
  campaign->title = app.title;
  campaign->desc = app.desc;
  campaign->reward = app.reward;
  // An unset check counts as not installed; calling an empty std::function would throw.
  campaign->packageInstalled = isInstalled && isInstalled(app.id);
  campaign->assetsIcon = std::move(icons);
  if (campaign->packageInstalled) return campaign;
  for (const std::string& text : app.portrait_pic) {
    std::string error;
    const std::optional<SelfAdEntry> entry = JsonSelfAd::ParseEntry(text, error);
    if (!entry) continue;
    auto asset = std::make_shared<SelfAdAsset>(mPicUrl + entry->file, entry->priority, app.id);
    FetchPicture(asset);
    campaign->assetsPortrait.push_back(asset);
  }
  return campaign;
}

void SelfAd::FetchPicture(const std::shared_ptr<SelfAdAsset>& asset) {
  AssetDownloader* downloader = AssetDownloader::Instance();
  if (!downloader) return;
  if (downloader->IsAssetCached(asset->assetUrl)) {
    asset->assetUrl = downloader->GetCachedAssetFilePath(asset->assetUrl);
    asset->isLoaded = true;
    return;
  }
  // The pending download holds the asset weakly, so a result for a dropped asset is ignored. Path
  // and flag are set before the broadcast, so listeners receive a usable asset; a cached file,
  // handled above, is not broadcast.
  std::weak_ptr<SelfAdAsset> weak = asset;
  downloader->Download(false, asset->assetUrl, SelfAdAsset::kPictureDelay, SelfAdAsset::kPictureRetry, false,
                       [weak](const std::string& path) {
                         const std::shared_ptr<SelfAdAsset> arrived = weak.lock();
                         if (!arrived) return;
                         arrived->assetUrl = path;
                         arrived->isLoaded = true;
                         Announce(*arrived);
                       });
}

std::shared_ptr<SelfAdCampaign> SelfAd::TryGetAdCampaign(const std::string& id, bool isPortrait) {
  for (const auto& campaign : selfAdUnitList) {
    if (campaign->id != id) continue;
    // The first entry with the id decides: if it is not usable the search ends without trying a
    // later duplicate, and the log says "not found!" here too.
    if (campaign->packageInstalled || !campaign->IsIconLoaded() || !campaign->IsInterstitialLoaded(isPortrait)) break;
    QBLog::Debug("TryGetAdCampaign id: " + id + ", IsIconLoaded: " + Flag(campaign->IsIconLoaded()) +
                 ", IsInterstitialLoaded: " + Flag(campaign->IsInterstitialLoaded(isPortrait)) +
                 ", isPortrait: " + Flag(isPortrait));
    return campaign;
  }
  QBLog::Debug("TryGetAdCampaign id: " + id + " not found!");
  return nullptr;
}

std::shared_ptr<SelfAdCampaign> SelfAd::GetInterstitial(bool isPortrait) {
  for (auto it = selfAdUnitList.begin(); it != selfAdUnitList.end(); ++it) {
    QBLog::Debug("Campaign debug: " + (*it)->ToString());
    if (!(isPortrait ? (*it)->IsPortraitLoaded() : (*it)->IsLandscapeLoaded())) continue;
    // Copied before the erase, which shifts the elements under the iterator. With A, B, C listed
    // and B and C loaded, one call returns B and leaves A, C, B; the next returns C and leaves A,
    // B, C.
    std::shared_ptr<SelfAdCampaign> chosen = *it;
    selfAdUnitList.erase(it);
    selfAdUnitList.push_back(chosen);
    return chosen;
  }
  return nullptr;
}

bool SelfAd::InterstitialReady(bool isPortrait) {
  bool& latch = isPortrait ? isPortraitReady : isLandscapeReady;
  if (latch) return true;
  for (const auto& campaign : selfAdUnitList)
    if (isPortrait ? campaign->IsPortraitLoaded() : campaign->IsLandscapeLoaded()) return latch = true;
  return false;
}
