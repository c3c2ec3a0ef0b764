#include "game/ads/AdConfig.h"

void AdConfig::Init(Providers remotes) {
  if (isInit) return;
  SetDefaultValue();
  availableRemotes = std::move(remotes);
  isInit = true;
}

void AdConfig::SetDefaultValue() {
  showBanner = false;
  showInterstitial = false;
  showRewardedVideo = false;
  showRectangle = false;
  video_menu = 10;
  show_interval = 3;
  show_delay = 0;
}

void AdConfig::SetAvailableRemotes(Providers remotes) { availableRemotes = std::move(remotes); }

AdConfig::Opts AdConfig::GetOpts(const std::string& key) {
  if (!remoteConfig || !remoteConfig->Ready()) return {};
  return ParserParams2Dict(remoteConfig->GetValue(key));
}

double AdConfig::DoubleValue(const std::string& key) { return ready && remoteConfig ? remoteConfig->DoubleValue(key) : 0; }
bool AdConfig::BoolValue(const std::string& key) { return ready && remoteConfig && remoteConfig->BoolValue(key); }
std::string AdConfig::StringValue(const std::string& key) {
  return ready && remoteConfig ? remoteConfig->StringValue(key) : "";
}

bool AdConfig::IsMediationOpen() const { return mediation == 1 || mediation2 == 1; }

std::string AdConfig::GetOptAsString(const Opts* opts, const std::string& key, const std::string& defaultVal) {
  if (!opts) return defaultVal;
  auto it = opts->find(key);
  return it == opts->end() ? defaultVal : it->second;
}

int AdConfig::GetOptAsInt(const Opts*, const std::string&, int defaultVal) { return defaultVal; }
double AdConfig::GetOptAsDoublt(const Opts*, const std::string&, int defaultVal) { return defaultVal; }
AdConfig::Opts AdConfig::ParserParams2Dict(const std::string&) { return {}; }
std::vector<std::pair<std::string, std::string>> AdConfig::ParserParams(const std::string&) { return {}; }

engine::Routine AdConfig::StartUp() { co_return; }
void AdConfig::ParseAdKeys() {}
