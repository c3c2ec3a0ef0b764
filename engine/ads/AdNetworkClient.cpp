/*
 * Turns ad formats into lower-case words and posts work to the engine's main-thread queue. A value
 * outside the enum falls through the switch and reads as plain "ad".
 */
#include "engine/ads/AdNetworkClient.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::RewardedVideo:
      return "rewarded video";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case AdFormat::AppOpen:
      return "app open";
  }
  return "ad";
}

void AdNetworkClient::RunOnMainThread(std::function<void()> work) { MainThreadQueue::Post(std::move(work)); }

}  // namespace engine
