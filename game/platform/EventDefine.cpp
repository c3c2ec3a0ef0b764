/*
 * Maps the names of ad-layer errors to analytics event names through a small fixed table.
 */
#include "game/platform/EventDefine.h"

#include <array>
#include <utility>

std::optional<std::string> EventDefine::SdkErrorEventKey(const std::string& error) {
  static constexpr std::array<std::pair<const char*, const char*>, 3> kKeys{{
      {"fetch_remoteconfig_error", "Remoteconfig_Fetch"},
      {"interstitial_show_nofill", "ShowInti_Nofill"},
      {"rewardvideo_show_nofill", "ShowRewardVideo_Nofill"},
  }};
  for (const auto& [name, key] : kKeys) {
    // Compares the exact text: interstitial_show_nofill gives "SdkError:ShowInti_Nofill".
    if (error == name) return std::string("SdkError:") + key;
  }
  return std::nullopt;
}
