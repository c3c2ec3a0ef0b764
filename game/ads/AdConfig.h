#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/ads/ParamMap.h"
#include "game/ads/RemoteConfigProvider.h"
#include "game/foundation/Singleton.h"

// The one source of the switches, cadences and identifiers of the ad layer and the rate prompt.
// Init picks a provider, waits for it, parses the ad keys once into the fields below, sets
// `ready` and broadcasts "MESSAGE_ADCONFIG_READY". GetOpts stays live after that.
class AdConfig : public Singleton<AdConfig> {
 public:
  using Opts = ParamMap;
  using Providers = std::vector<std::unique_ptr<RemoteConfigProvider>>;

  static constexpr const char* MESSAGE_ADCONFIG_READY = "MESSAGE_ADCONFIG_READY";
  static constexpr int MEDIATION_CLOSE = 0;
  static constexpr int MEDIATION_ADMOB = 1;
  static constexpr int FULL_MODE_TIMES = 0;
  static constexpr int FULL_MODE_CD = 1;
  static constexpr int BANNER_TYPE_ADAPTIVE = 0;
  static constexpr int BANNER_TYPE_STANDARD = 1;
  static constexpr int BANNER_TYPE_SMART = 2;

  std::vector<std::string> providers;            // "ad_provider": enabled providers in order
  std::vector<std::string> mediation_providers;  // "adm_provider": enabled mediation providers
  int rate_pop = 0;                              // stays 0: the rate prompt reads "rate_pop" itself
  std::string redirect_url;                      // "app_opts": store link of a replacement app
  int force_redirect = 0;                        // "app_opts": 0 nothing, 1 redirect, 2/3 new-version dialog
  bool adSwitchMenu = false;                     // "app_opts" "switch_menu" = 1
  bool adAfterRate = false;                      // "app_opts" "ad_after_rate" = 1: ads wait for a rating
  int adResume = 0;                              // "app_opts" "resume_ad": what to show on return
  bool showBanner = false;                       // "ad_opts" format switches
  bool showInterstitial = false;
  bool showRVInti = false;
  bool showRewardedVideo = false;
  bool showRectangle = false;
  int retry_times = 0;       // "ad_opts": failed loads retried per format and adapter
  int retry_interval = 0;    // "ad_opts": seconds between retries
  std::string skip_version;  // "ad_opts": version for which the ad layer stays off
  int mediation = 0;         // "ad_opts": 1 selects the mediation path
  int mediation2 = 0;        // "ad_opts": 1 also selects it
  int bannerType = BANNER_TYPE_ADAPTIVE;
  int video_menu = 10;    // "full_opts_extra": background minutes before a resume ad
  int show_interval = 0;  // "full_opts_extra" "times"
  int show_delay = 0;     // "full_opts_extra" "delay": exclusive bound of the random wait
  int show_cd = 0;        // "full_opts_extra" "cd"
  int full_mode = FULL_MODE_TIMES;
  int forChildAge = 18;  // "age_opts" "forchild"
  bool ready = false;    // the ad keys have been parsed; never reset

  // Only the first call acts: resets the format switches, keeps the providers and starts the
  // start-up routine on this object.
  void Init(Providers remotes);
  // Format switches off, video_menu 10, show_interval 3, show_delay 0.
  void SetDefaultValue();
  // Replaces the providers Init may pick from.
  void SetAvailableRemotes(Providers remotes);
  // The parsed parameter map of a key, asked of the provider on every call; empty before a
  // provider is ready.
  Opts GetOpts(const std::string& key);
  // Typed provider reads once ready; 0, false and "" before.
  double DoubleValue(const std::string& key);
  bool BoolValue(const std::string& key);
  std::string StringValue(const std::string& key);
  // Whether either mediation switch is 1.
  bool IsMediationOpen() const;
  // Ad-break name fragments (providers whose interstitials get the overlay).
  const std::vector<std::string>& AdBreaks() const { return adBreaks; }
  // The provider in use, null until one is chosen.
  RemoteConfigProvider* RemoteConfig() const { return remoteConfig; }

  // The value of key in opts, else defaultVal.
  static std::string GetOptAsString(const Opts* opts, const std::string& key, const std::string& defaultVal);
  static std::string GetOptAsString(const Opts& opts, const std::string& key, const std::string& defaultVal) {
    return GetOptAsString(&opts, key, defaultVal);
  }
  // The value of key parsed as an integer, else defaultVal.
  static int GetOptAsInt(const Opts* opts, const std::string& key, int defaultVal);
  static int GetOptAsInt(const Opts& opts, const std::string& key, int defaultVal) {
    return GetOptAsInt(&opts, key, defaultVal);
  }
  // The value of key parsed as a decimal number, else defaultVal.
  static double GetOptAsDoublt(const Opts* opts, const std::string& key, int defaultVal);
  static double GetOptAsDoublt(const Opts& opts, const std::string& key, int defaultVal) {
    return GetOptAsDoublt(&opts, key, defaultVal);
  }
  // "a=1;b=x=y" -> {a:1, b:x=y}: split at ";", each pair at its first "="; pairs without "=" or
  // with an empty name are dropped, a later name replaces an earlier one; nothing is trimmed.
  static Opts ParserParams2Dict(const std::string& params);
  // Split at ";", each piece at every "="; pieces of exactly two parts kept in order, duplicates too.
  static std::vector<std::pair<std::string, std::string>> ParserParams(const std::string& params);

 private:
  // Picks the provider, waits for it (falling back to the shipped table once), then parses.
  engine::Routine StartUp();
  // The one parse of the ad keys into the fields, then ready and the broadcast.
  void ParseAdKeys();
  // The names in opts whose value is a nonzero integer, in order, with the per-pair debug lines.
  std::vector<std::string> EnabledNames(const Opts& opts, const std::string& linePrefix);

  std::vector<std::string> adBreaks;
  bool isInit = false;
  RemoteConfigProvider* remoteConfig = nullptr;  // owned by availableRemotes or ownedLocal
  Providers availableRemotes;
  Providers ownedLocal;  // the shipped tables made by the routine itself
};
