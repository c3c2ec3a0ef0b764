#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Ref.h"

namespace engine {

class TestAdView;

// How the local test network behaves.
struct TestAdNetworkSettings {
  // Seconds from a load to its answer.
  double loadDelaySeconds = 1.0;
  // Share of loads that fill, 0 to 1; per format when listed in fillByFormat.
  double fillRate = 1.0;
  std::map<AdFormat, double> fillByFormat;
  // The codes a load that does not fill answers with, drawn in turn (3: no fill).
  std::vector<int> failureCodes = {kNoFill};
  // Seconds a rewarded ad runs before it pays; seconds before an interstitial or app-open ad
  // can be closed.
  float videoSeconds = 5;
  float interstitialSeconds = 3;
  // The fill draws' seed; the same seed gives the same fills.
  uint64_t seed = 1;

  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  // "Internal error", "Invalid request", "Network error", "No fill", else "Error N".
  static std::string FailureMessage(int code);
  // The fill share of a format.
  double FillFor(AdFormat format) const;
};

// A local ad network that behaves like a real one, for desktop runs and for anyone who wants
// to see the whole ad flow: it answers each load after a delay, fills by a rate and otherwise
// fails with a network code, shows the full-screen formats as views of our own drawing that
// say they are test ads, with a countdown and a close button, pays a rewarded ad only when its
// countdown ran out, shows banners in their slot and shows whether its sound is muted. Every
// event comes from its own worker thread, as a real network's do.
class TestAdNetwork : public AdNetworkClient {
 public:
  explicit TestAdNetwork(TestAdNetworkSettings settings = {});
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) override;
  void SetTestDeviceIds(std::vector<std::string> ids) override;
  AdHandle Load(const AdRequest& request, AdListener listener) override;
  bool IsLoaded(AdHandle ad) const override;
  void Show(AdHandle ad) override;
  void Hide(AdHandle ad) override;
  void Destroy(AdHandle ad) override;
  void SetAppMuted(bool muted) override;
  void SetAppVolume(float volume) override;
  void SetViewLayer(Node* layer) override;

  const TestAdNetworkSettings& settings() const { return settings_; }
  bool muted() const;
  float volume() const;
  // The text the views show about their sound: "Sound off" or "Sound 80%".
  std::string SoundLabel() const;

  // Called by a shown ad's view (main thread).
  void OnViewCountdownDone(AdHandle ad);
  void OnViewClosed(AdHandle ad);

 private:
  enum class State { Loading, Loaded, Failed, Showing, Used };
  struct Ad {
    AdRequest request;
    AdListener listener;
    State state = State::Loading;
    bool rewardEarned = false;
    Ref<Node> view;
  };
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    uint64_t order;
    std::function<void()> work;
  };

  // Runs work on the worker thread after delay seconds (0: next), in scheduling order.
  void Schedule(double delaySeconds, std::function<void()> work);
  // Calls one of an ad's listeners on the worker, unless the ad was destroyed meanwhile.
  void Deliver(AdHandle ad, std::function<void(const AdListener&)> call);
  void AnswerLoad(AdHandle ad);
  void Run();
  Node* MakeView(AdHandle handle, const Ad& ad);

  TestAdNetworkSettings settings_;
  mutable std::mutex mutex_;  // ads_, the sound and the task list
  std::mutex dispatch_;       // held while a listener runs, so Destroy can wait one out
  std::condition_variable wake_;
  std::vector<Task> tasks_;
  uint64_t nextOrder_ = 0;
  std::map<AdHandle, Ad> ads_;
  AdHandle nextHandle_ = 1;
  bool muted_ = false;
  float volume_ = 1;
  bool stopping_ = false;
  size_t nextFailure_ = 0;
  std::mt19937_64 random_;  // worker thread only
  Ref<Node> layer_;
  std::thread worker_;
};

}  // namespace engine
