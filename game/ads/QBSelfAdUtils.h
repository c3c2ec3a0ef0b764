#pragma once

#include <string>

struct SelfAdCampaign;

// What a click on a house campaign does.
class QBSelfAdUtils {
 public:
  // The recommendation events of the three places a campaign shows.
  static constexpr const char* AD_RECOMMEND_QUIT = "AD_RECOMMEND_QUIT";
  static constexpr const char* AD_RECOMMEND_ICON = "AD_RECOMMEND_ICON";
  static constexpr const char* AD_RECOMMEND_INTERSTITIAL = "AD_RECOMMEND_INTERSTITIAL";

  // Opens the campaign's store link with the platform's URL opener (which refuses any scheme
  // but the web and store ones).
  static void OpenAd(const SelfAdCampaign& adUnit);
  // A click on a campaign from one of the three places: the recommendation event with the
  // campaign id, the debug line, the link.
  static void OnAdClick(const SelfAdCampaign& adUnit, const std::string& recommendEvent);
};
