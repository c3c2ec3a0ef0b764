/*
 * Adapts the house campaigns to the ad interface the orchestrator uses. Init reads the addresses
 * from the configuration and starts SelfAd, which then supplies the campaigns. Showing an
 * interstitial takes the next loaded campaign, puts it in a window on the current ad layer and
 * reports opened, closed or failed through the event callback.
 */
#include "game/ads/SelfAdWrapper.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/ads/SelfAd.h"
#include "game/ads/SelfAdInterstitial.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

// Without an AdSdk the screen counts as portrait.
bool ScreenIsPortrait() { return !(AdSdk::Instance() && AdSdk::Instance()->IsLandscape()); }

}  // namespace

void SelfAdWrapper::Init(engine::Node* go, EventCallback callback) {
  AdSelfBase::Init(go, std::move(callback));
  AdConfig::Opts opts;
  // Without a configuration the options stay empty and all three addresses are "", which makes
  // SelfAd fall back to its server defaults.
  if (AdConfig* config = AdConfig::Instance()) opts = config->GetOpts("own_opts");
  const std::string conf = AdConfig::GetOptAsString(opts, "conf", "");
  const std::string icon = AdConfig::GetOptAsString(opts, "icon_url", "");
  const std::string pic = AdConfig::GetOptAsString(opts, "pic_url", "");
  canvasGo = go;
  FindInterstitial();
  engine::Log::Info("AdSdk selfad wrapper Init confUrl: " + conf);
  engine::Log::Info("AdSdk selfad wrapper Init iconUrl: " + icon);
  engine::Log::Info("AdSdk selfad wrapper Init picUrl: " + pic);
  selfAd = SelfAd::Instance();
  if (selfAd) selfAd->Init(conf, icon, pic);
}

// The window is searched for again because the one remembered belongs to the old layer; if the new
// layer has none, the next show creates it there.
void SelfAdWrapper::ChangeParent(engine::Node* go) {
  AdSelfBase::ChangeParent(go);
  canvasGo = go;
  FindInterstitial();
}

void SelfAdWrapper::FindInterstitial() {
  engine::Node* layer = canvasGo.Get();
  const auto found =
      layer ? layer->GetComponentsInChildren<SelfAdInterstitial>(true) : std::vector<SelfAdInterstitial*>{};
  uiInterstitial = found.empty() ? nullptr : found.front();
}

bool SelfAdWrapper::IsInterstitalLoaded() { return selfAd && selfAd->InterstitialReady(true); }

void SelfAdWrapper::ShowBanner() { DebugLog("SelfAdWrapper ShowBanner"); }

void SelfAdWrapper::ShowInterstitial() {
  DebugLog("SelfAdWrapper ShowInterstitial");
  AdSdk* sdk = AdSdk::Instance();
  // Tested before a campaign is taken, because taking one moves it to the end of the list; a
  // refused show leaves the rotation as it was.
  if (!sdk || !sdk->IsShowSelfAd()) {
    QBLog::Debug("AdSdk.Instance.IsShowSelfAd() : " + Flag(false));
    // The orchestrator waits for the end of the ad it asked for: there is none.
    SafeCallback(AdEvent::interstitial_show_failed);
    return;
  }
  std::shared_ptr<SelfAdCampaign> campaign = selfAd ? selfAd->GetInterstitial(ScreenIsPortrait()) : nullptr;
  if (!campaign) {
    SafeCallback(AdEvent::interstitial_show_failed);
    return;
  }
  ShowInterstitial(std::move(campaign), "Interstitial");
}

void SelfAdWrapper::ShowInterstitial(std::shared_ptr<SelfAdCampaign> adUnit, const std::string& tracking) {
  AdSdk* sdk = AdSdk::Instance();
  // Checked again because this overload can also be called directly with a chosen campaign.
  if (!sdk || !sdk->IsShowSelfAd()) {
    QBLog::Debug("AdSdk.Instance.IsShowSelfAd() : " + Flag(false));
    return;
  }
  if (!uiInterstitial.Get()) {
    // A closed interstitial destroys itself, so a new one is made for each show.
    DebugLog("uiInterstitial == null create one!");
    uiInterstitial = QBFloatDialog::Create<SelfAdInterstitial>(canvasGo.Get(), SelfAdInterstitial::TemplateName);
  }
  SelfAdInterstitial* view = uiInterstitial.Get();
  if (!view || !adUnit) return;
  // The campaign has to be in place before ShowAdInterstitial, which reads its picture from
  // adUnit.
  view->adUnit = std::move(adUnit);
  view->tracking = tracking;
  view->Show(true);
  SafeCallback(AdEvent::interstitial_opened);
  // A copy goes into the closure, so this show's closed event reaches the callback that was set
  // when it opened, even if eventCallback changes meanwhile.
  EventCallback report = eventCallback;
  view->ShowAdInterstitial([report, self = this] {
    if (report) report(self, AdEvent::interstitial_closed);
  });
}

std::shared_ptr<SelfAdCampaign> SelfAdWrapper::TryGetAdCampaign(const std::string& id, bool isPortrait) {
  return selfAd ? selfAd->TryGetAdCampaign(id, isPortrait) : nullptr;
}

// Not a plain read: the campaign returned also moves to the end of SelfAd's list.
std::shared_ptr<SelfAdCampaign> SelfAdWrapper::GetInterstitial(bool isPortrait) {
  return selfAd ? selfAd->GetInterstitial(isPortrait) : nullptr;
}
