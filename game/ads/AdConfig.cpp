/*
 * Turns "name=value" strings from a configuration provider into the typed fields the ad layer
 * reads. Init stores the providers and starts StartUp, which picks one by mode, polls it until it
 * is ready and hands over to ParseAdKeys; that fills the fields, sets ready and broadcasts.
 * GetOpts needs only a ready provider, while the typed reads also need the ready flag.
 * remoteConfig is a bare pointer to an object held in availableRemotes or ownedLocal, so the list
 * that holds it must keep it alive.
 */
#include "game/ads/AdConfig.h"

#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Waits.h"
#include "game/ads/AdSdk.h"
#include "game/ads/AdUtils.h"
#include "game/ads/DefaultConfig.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"

namespace {

// Seconds between two looks at a provider that is not ready yet.
constexpr float kWaitSeconds = 1.0f;
// The wake-up (counted from 0) at which the shipped table is tried instead, about 10 s in.
constexpr int kLocalFallbackWait = 9;

// Only exactly 1 counts as on; an absent entry, 0 or 2 gives false.
bool IsOne(const AdConfig::Opts& opts, const std::string& key) { return AdConfig::GetOptAsInt(opts, key, 0) == 1; }

// A value that should be a whole number and is not (a broken priority, a switch, a count) keeps
// its default; the configuration is read again and again, so each such text is logged once.
void ReportNotAWholeNumber(const std::string& key, const std::string& text) {
  // Shared by all callers and threads for the life of the process, hence the lock around the set.
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  // insert gives false in second when this key and text were stored before, which ends the call
  // without a log line.
  if (!reported.insert(key + "=" + text).second) return;
  QBLog::Warning("[QB.AdConfig]", "\"" + key + "=" + text + "\" is not a whole number; its default is used");
}

}  // namespace

void AdConfig::Init(Providers remotes) {
  if (isInit) return;
  SetDefaultValue();
  availableRemotes = std::move(remotes);
  isInit = true;
  StartRoutine(StartUp());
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

void AdConfig::SetAvailableRemotes(Providers remotes) {
  // The provider in use may be one of the old list; it stays owned until the routine is done.
  for (auto& old : availableRemotes) {
    // Moving the unique_ptr leaves the provider at its address, so remoteConfig stays valid when
    // the old list is replaced below.
    if (old.get() == remoteConfig) ownedLocal.push_back(std::move(old));
  }
  // This does not switch the provider in use: the choice is made once, in StartUp, so a new list
  // matters only if it arrives before that.
  availableRemotes = std::move(remotes);
}

AdConfig::Opts AdConfig::GetOpts(const std::string& key) {
  // The ready flag is not tested here, because ParseAdKeys reads through this method before it
  // sets that flag.
  if (!remoteConfig || !remoteConfig->Ready()) return {};
  return ParserParams2Dict(remoteConfig->GetValue(key));
}

double AdConfig::DoubleValue(const std::string& key) {
  return ready && remoteConfig ? remoteConfig->DoubleValue(key) : 0;
}

bool AdConfig::BoolValue(const std::string& key) { return ready && remoteConfig && remoteConfig->BoolValue(key); }

std::string AdConfig::StringValue(const std::string& key) {
  return ready && remoteConfig ? remoteConfig->StringValue(key) : "";
}

bool AdConfig::IsMediationOpen() const { return mediation == 1 || mediation2 == 1; }

std::string AdConfig::GetOptAsString(const Opts* opts, const std::string& key, const std::string& defaultVal) {
  if (!opts) return defaultVal;
  auto it = opts->find(key);
  // An entry with an empty value counts as present: "redirect_url=" returns an empty string, not
  // the default.
  return it == opts->end() ? defaultVal : it->second;
}

int AdConfig::GetOptAsInt(const Opts* opts, const std::string& key, int defaultVal) {
  if (!opts) return defaultVal;
  auto it = opts->find(key);
  if (it == opts->end()) return defaultVal;
  const std::optional<int> value = AdUtils::TryParseInt(it->second);
  // Only text that is present but cannot be parsed is reported; an absent key has already returned
  // the default silently.
  if (!value) ReportNotAWholeNumber(key, it->second);
  return value.value_or(defaultVal);
}

double AdConfig::GetOptAsDoublt(const Opts* opts, const std::string& key, int defaultVal) {
  if (!opts) return defaultVal;
  auto it = opts->find(key);
  return it == opts->end() ? defaultVal : AdUtils::ParserDouble(it->second, defaultVal);
}

AdConfig::Opts AdConfig::ParserParams2Dict(const std::string& params) {
  Opts opts;
  size_t start = 0;
  while (start <= params.size()) {
    size_t end = params.find(';', start);
    if (end == std::string::npos) end = params.size();
    // The search may run past this pair: in "a;b=1" the first round finds the "=" at 3 while the
    // pair ends at 1, so "a" is dropped.
    const size_t eq = params.find('=', start);
    // A pair needs a "=" inside it and a name before it; the value may hold more "=".
    if (eq != std::string::npos && eq < end && eq > start) {
      // For "a=1;b=x=y" the second round has start 4, eq 5 and end 9, so the value is the 3
      // characters from 6, "x=y".
      opts.Set(params.substr(start, eq - start), params.substr(eq + 1, end - eq - 1));
    }
    start = end + 1;
  }
  return opts;
}

std::vector<std::pair<std::string, std::string>> AdConfig::ParserParams(const std::string& params) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start <= params.size()) {
    size_t end = params.find(';', start);
    if (end == std::string::npos) end = params.size();
    const std::string piece = params.substr(start, end - start);
    const size_t eq = piece.find('=');
    // From "a=1;b=x=y;c" only the pair a, 1 is kept, since b has two "=" and c has none. Unlike in
    // ParserParams2Dict, an empty name passes: "=5" gives a pair with an empty first part.
    if (eq != std::string::npos && piece.find('=', eq + 1) == std::string::npos) {
      pairs.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
    }
    start = end + 1;
  }
  return pairs;
}

engine::Routine AdConfig::StartUp() {
  QBLog::IntegrationLog("Init...AdConfig...");
  const RemoteMode wanted = AdSdk::REMOTECONFIG_MODE;
  QBLog::IntegrationLog("Init...AdConfig, Mode: " + RemoteModeName(wanted));
  for (auto& provider : availableRemotes) {
    // The first provider with the wanted mode wins and null entries are skipped; the others are
    // never initialised here.
    if (provider && provider->GetMode() == wanted) {
      remoteConfig = provider.get();
      break;
    }
  }
  if (!remoteConfig) {
    QBLog::IntegrationLog("Init...AdConfig, remoteConfig is empty, set local config.");
    // Stored in ownedLocal first, as remoteConfig does not own what it points to.
    ownedLocal.push_back(std::make_unique<DefaultConfig>());
    remoteConfig = ownedLocal.back().get();
  }
  remoteConfig->Init();

  int waits = 0;
  while (!remoteConfig->Ready()) {
    QBLog::IntegrationLog("Init...AdConfig, remoteConfig not ready.");
    co_await engine::WaitSeconds{kWaitSeconds};
    // The old count is compared, so the first wake-up tests 0 and the tenth tests 9. Later counts
    // are past 9, so the fallback is tried once; if the local table is not ready either, the loop
    // goes on polling the chosen provider without a limit.
    if (waits++ == kLocalFallbackWait) {
      auto local = std::make_unique<DefaultConfig>();
      local->Init();
      if (local->Ready()) {
        QBLog::IntegrationLog("Init...AdConfig, local config ready.");
        // The loop condition now asks the local table, which is ready, so the wait ends. The
        // pointer survives the move below because only ownership changes hands.
        remoteConfig = local.get();
        ownedLocal.push_back(std::move(local));
      }
    }
  }
  ParseAdKeys();
}

std::vector<std::string> AdConfig::EnabledNames(const Opts& opts, const std::string& linePrefix) {
  std::vector<std::string> names;
  for (const auto& [name, text] : opts) {
    const int state = AdUtils::ParserInt(text, 0);
    QBLog::Debug(linePrefix + name + ", state: " + std::to_string(state));
    // Nonzero values enable a name, so 2 and -1 count as well as 1.
    if (state != 0) names.push_back(name);
  }
  return names;
}

void AdConfig::ParseAdKeys() {
  const Opts adProvider = GetOpts("ad_provider");
  QBLog::Debug("ad_provider opts count: " + std::to_string(adProvider.size()));
  // Names are appended without clearing the list first, so a second parse would duplicate them;
  // the isInit guard in Init keeps StartUp, and with it this parse, to one run.
  for (std::string& name : EnabledNames(adProvider, "OnInit ad provider = ")) providers.push_back(std::move(name));

  const Opts admProvider = GetOpts("adm_provider");
  QBLog::Debug("adm_provider mediation_opts count: " + std::to_string(admProvider.size()));
  for (std::string& name : EnabledNames(admProvider, "OnInit mediation provider = "))
    mediation_providers.push_back(std::move(name));

  const Opts adBreak = GetOpts("ad_break");
  for (std::string& name : EnabledNames(adBreak, "OnInit ad break = ")) adBreaks.push_back(std::move(name));
  QBLog::Debug("ad_break count: " + std::to_string(adBreak.size()));

  const Opts app = GetOpts("app_opts");
  force_redirect = GetOptAsInt(app, "force_redirect", 0);
  redirect_url = GetOptAsString(app, "redirect_url", "");
  adSwitchMenu = IsOne(app, "switch_menu");
  adAfterRate = IsOne(app, "ad_after_rate");
  adResume = GetOptAsInt(app, "resume_ad", 0);
  QBLog::Debug("app_opts count: " + std::to_string(app.size()));

  const Opts ad = GetOpts("ad_opts");
  showBanner = IsOne(ad, "banner_on");
  showInterstitial = IsOne(ad, "full_on");
  showRewardedVideo = IsOne(ad, "rewardedvideo_on");
  showRVInti = IsOne(ad, "rvfull_on");
  showRectangle = IsOne(ad, "rect_on");
  skip_version = GetOptAsString(ad, "skip_version", "");
  // The current value is the default here, so an absent entry leaves the field as it is instead of
  // resetting it.
  retry_times = GetOptAsInt(ad, "retry_times", retry_times);
  retry_interval = GetOptAsInt(ad, "retry_interval", retry_interval);
  mediation = GetOptAsInt(ad, "mediation", 0);
  mediation2 = GetOptAsInt(ad, "mediation2", 0);
  bannerType = GetOptAsInt(ad, "banner_type", 0);
  QBLog::Debug("ad_opts count: " + std::to_string(ad.size()));

  const Opts full = GetOpts("full_opts_extra");
  video_menu = GetOptAsInt(full, "video_menu", 10);
  show_delay = GetOptAsInt(full, "delay", 0);
  show_interval = GetOptAsInt(full, "times", 0);
  show_cd = GetOptAsInt(full, "cd", 0);
  full_mode = GetOptAsInt(full, "full_mode", 0);
  QBLog::Debug("full_opts_extra count: " + std::to_string(full.size()));

  const Opts age = GetOpts("age_opts");
  forChildAge = GetOptAsInt(age, "forchild", 18);
  QBLog::Debug("age_opts count: " + std::to_string(age.size()));

  QBLog::IntegrationLog("Init...AdConfig, remoteConfig config ready. moed:" + RemoteModeName(remoteConfig->GetMode()));
  // Set after the fields are filled and before the broadcast, so a listener can use both the
  // fields and the typed reads at once.
  ready = true;
  Messenger::Broadcast(MESSAGE_ADCONFIG_READY);
}
