/*
 * Decides when to ask the player for a rating and opens the store page for a good one. Awake loads
 * the saved record, IsShowRate counts requests in it, and Rate marks it as rated, which ends
 * further prompts. Store links are built per platform from identifiers checked character by
 * character, and an empty link means nothing is opened.
 */
#include "game/ads/RateController.h"

#include "engine/core/Saturating.h"
#include "game/ads/AdConfig.h"
#include "game/foundation/QBLog.h"
#include "game/foundation/QBPlayerPrefs.h"
#include "game/foundation/RecordStore.h"

namespace {

bool IsPackageName(const std::string& text) {
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return !text.empty();
}

bool IsDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

}  // namespace

// Must run before the other calls that save, or they would write the unloaded record over the
// stored one.
void RateController::Awake() { saveData = RecordStore::LoadOrDefault<RateCtrlSaveDate>(SaveKey); }

bool RateController::IsShowRate() {
  if (saveData.isRated) {
    QBLog::Debug("RateController not allow to rate or already rated!");
    return false;
  }
  // Counted and saved before the configuration is checked, so requests made while it is not ready
  // still move the count on.
  engine::SaturatingIncrement(saveData.askedRateTime);
  Save();
  AdConfig* config = AdConfig::Instance();
  if (!config || !config->ready) return false;
  const int ratePop = AdConfig::GetOptAsInt(config->GetOpts("app_opts"), "rate_pop", 0);
  // With rate_pop 3, the requests that bring the count to 3, 6 and 9 return true. The test for a
  // positive value comes first because it also prevents a modulo by zero; a missing option gives 0
  // and turns the prompt off.
  return ratePop > 0 && saveData.askedRateTime % ratePop == 0;
}

void RateController::Rate(int star, const std::string& iOSAppId) {
  // Recorded for any star count and before the store page is tried, so a low rating also stops the
  // prompts.
  SetRated(true);
  if (IsRatePass(star)) ShowRate(iOSAppId);
  QBLog::Debug("RateController Rate star = " + std::to_string(star) + " , appId : " + iOSAppId);
}

// Five stars pass, four do not.
bool RateController::IsRatePass(int star) { return star > 4; }

void RateController::ShowRate(const std::string& appId) {
  const std::string url = StoreUrl(platform, appId, applicationIdentifier);
  if (url.empty()) return;
  if (!openUrl) {
    QBLog::Warning("RateController: no URL opener on this platform; store page not opened: " + url);
    return;
  }
  openUrl(url);
}

void RateController::SetRated(bool rated) {
  saveData.isRated = rated;
  Save();
}

void RateController::Save() { QBPlayerPrefs::SaveJsonData(SaveKey, saveData); }

std::string RateController::StoreUrl(StorePlatform store, const std::string& appId, const std::string& packageId) {
  switch (store) {
    case StorePlatform::Android:
      return AndroidStoreUrl(packageId);
    case StorePlatform::IPhone:
      return IosReviewUrl(appId);
    case StorePlatform::None:
      return "";
  }
  return "";
}

std::string RateController::AndroidStoreUrl(const std::string& packageId) {
  if (packageId.empty()) {
    QBLog::Warning("RateController: the application identifier is unknown; no store page");
    return "";
  }
  // The identifier goes into a URL the system opens: anything but a package name is refused.
  if (!IsPackageName(packageId)) {
    QBLog::Warning("RateController: \"" + packageId + "\" is not a package name; no store page");
    return "";
  }
  return "market://details?id=" + packageId;
}

std::string RateController::IosReviewUrl(const std::string& appId) {
  if (appId.empty()) return "";
  // Digits alone keep the id from adding a path or query of its own to the link.
  if (!IsDigits(appId)) {
    QBLog::Warning("RateController: \"" + appId + "\" is not an app id; no store page");
    return "";
  }
  return "itms-apps://itunes.apple.com/cn/app/id" + appId + "?mt=8&action=write-review";
}
