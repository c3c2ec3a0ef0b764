#pragma once

#include <optional>
#include <string>

// The framework's analytics vocabulary: ad forms and actions, recommendation events, and the
// names of the ad layer's error events.
struct EventDefine {
  static constexpr const char* ADInterstitial = "ADInterstitial";
  static constexpr const char* ADBanner = "ADBanner";
  static constexpr const char* ADRewardVideo = "ADRewardVideo";

  static constexpr const char* Request = "Request";
  static constexpr const char* Loaded = "Loaded";
  static constexpr const char* Open = "Open";
  static constexpr const char* Fail = "Fail";
  static constexpr const char* Finished = "Finished";
  static constexpr const char* Click = "Click";

  static constexpr const char* AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
  static constexpr const char* AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
  static constexpr const char* AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";

  // The event name of an ad-layer error, by the error's name ("SdkError:Remoteconfig_Fetch"
  // for fetch_remoteconfig_error); nothing for errors that are not reported.
  static std::optional<std::string> SdkErrorEventKey(const std::string& error);
};
