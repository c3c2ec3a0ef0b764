#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// The ad formats a network serves.
enum class AdFormat { Banner, Interstitial, RewardedVideo, RewardedInterstitial, AppOpen };
// "banner", "interstitial", "rewarded video", "rewarded interstitial", "app open".
const char* AdFormatName(AdFormat format);

// How a banner is sized: the network's standard size, the full-width smart size, or the
// anchored adaptive size for the screen width (portrait or landscape).
enum class AdBannerSize { Standard, Smart, Adaptive };
// Where a banner sits: along the top or bottom edge, or at a position in design units.
enum class AdBannerAnchor { Top, Bottom, Custom };

// One ad to load.
struct AdRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdBannerSize bannerSize = AdBannerSize::Adaptive;  // banners only
  AdBannerAnchor anchor = AdBannerAnchor::Bottom;    // banners only
  float x = 0, y = 0;                                // banners at AdBannerAnchor::Custom
  bool landscape = false;                            // banners and app-open ads
};

// Why a load or a show failed: the network's code and its message.
struct AdError {
  int code = 0;
  std::string message;
};

// What one ad reports. The client calls these on its own threads, one at a time and in the
// order they happened; a listener must only note what happened and hand work to the main thread.
struct AdListener {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opened;  // a full-screen ad is on screen
  std::function<void(const AdError&)> failedToShow;
  std::function<void()> impression;
  std::function<void()> rewarded;  // the player earned the reward (a video ran to the end)
  std::function<void()> closed;    // a full-screen ad was dismissed; after rewarded when earned
  std::function<void(const std::string& currency, int64_t valueMicros)> paid;
};

// A mediated network's start-up state, as the client reports it after initialisation.
struct AdAdapterStatus {
  std::string name;
  bool ready = false;
};

// Identifies a loaded or loading ad; 0 is none.
using AdHandle = int;

// The ad network client: loads and shows ads of every format and reports their events from
// its own threads. On a phone a build puts the network's SDK behind this; on the desktop the
// local test network serves ads of our own drawing. Calls are made on the main thread.
class AdNetworkClient {
 public:
  virtual ~AdNetworkClient() = default;

  // Starts the client; done runs later on the main thread with the mediated networks' states.
  virtual void Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) = 0;
  // Devices that get test ads; before Initialize.
  virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
  // Starts loading; every event of this ad goes to listener. Returns its handle.
  virtual AdHandle Load(const AdRequest& request, AdListener listener) = 0;
  // Whether the ad has loaded and not been used up by a show.
  virtual bool IsLoaded(AdHandle ad) const = 0;
  // A full-screen ad opens over everything; a banner appears in its slot. A full-screen ad
  // shows once: after it closes, load another.
  virtual void Show(AdHandle ad) = 0;
  // Takes a banner out of sight (it stays loaded).
  virtual void Hide(AdHandle ad) = 0;
  // Forgets the ad and takes its view away; once this returns none of its events is delivered.
  virtual void Destroy(AdHandle ad) = 0;
  // The sound of the ads: muted or at a volume from 0 to 1.
  virtual void SetAppMuted(bool muted) = 0;
  virtual void SetAppVolume(float volume) = 0;
  // The layer a client that draws its own views puts them on (a phone SDK draws natively).
  virtual void SetViewLayer(Node* layer) { (void)layer; }
  // Runs work on the main thread (the engine's main-thread queue).
  static void RunOnMainThread(std::function<void()> work);
};

}  // namespace engine
