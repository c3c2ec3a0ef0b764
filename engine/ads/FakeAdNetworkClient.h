#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdNetworkClient.h"

namespace engine {

// The scripted ad network of tests: it records every call and answers nothing by itself. The
// test plays the network's side (fill, fail, open, reward, close), on whatever thread it
// likes; initialisation completes when the test says so.
class FakeAdNetworkClient : public AdNetworkClient {
 public:
  struct LoadCall {
    AdHandle handle;
    AdRequest request;
  };

  void Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) override { initDone = std::move(done); }
  void SetTestDeviceIds(std::vector<std::string> ids) override { testDeviceIds = std::move(ids); }
  AdHandle Load(const AdRequest& request, AdListener listener) override {
    const AdHandle handle = nextHandle++;
    loads.push_back({handle, request});
    listeners[handle] = std::move(listener);
    return handle;
  }
  bool IsLoaded(AdHandle ad) const override { return loaded.count(ad) > 0 && loaded.at(ad); }
  void Show(AdHandle ad) override { shown.push_back(ad); }
  void Hide(AdHandle ad) override { hidden.push_back(ad); }
  void Destroy(AdHandle ad) override {
    listeners.erase(ad);
    loaded.erase(ad);
  }
  void SetAppMuted(bool on) override { muted = on; }
  void SetAppVolume(float v) override { volume = v; }

  // The latest load of a format, 0 when none.
  AdHandle Latest(AdFormat format) const {
    for (auto it = loads.rbegin(); it != loads.rend(); ++it)
      if (it->request.format == format) return it->handle;
    return 0;
  }
  int LoadsOf(AdFormat format) const {
    int count = 0;
    for (const LoadCall& call : loads) count += call.request.format == format ? 1 : 0;
    return count;
  }
  // The network's side of one ad.
  void Fill(AdHandle ad) {
    loaded[ad] = true;
    Call(ad, &AdListener::loaded);
  }
  void Fail(AdHandle ad, int code, const std::string& message = "No fill") {
    Call(ad, &AdListener::failedToLoad, AdError{code, message});
  }
  void Open(AdHandle ad) {
    loaded[ad] = false;
    Call(ad, &AdListener::opened);
  }
  void FailToShow(AdHandle ad) {
    loaded[ad] = false;
    Call(ad, &AdListener::failedToShow, AdError{0, "Internal error"});
  }
  void Reward(AdHandle ad) { Call(ad, &AdListener::rewarded); }
  void Close(AdHandle ad) { Call(ad, &AdListener::closed); }
  // Completes the initialisation with these states.
  void FinishInit(std::vector<AdAdapterStatus> statuses = {{"FakeNetwork", true}}) {
    if (initDone) initDone(std::move(statuses));
  }

  std::vector<LoadCall> loads;
  std::map<AdHandle, AdListener> listeners;
  std::map<AdHandle, bool> loaded;
  std::vector<AdHandle> shown, hidden;
  std::vector<std::string> testDeviceIds;
  std::function<void(std::vector<AdAdapterStatus>)> initDone;
  bool muted = false;
  float volume = 1;
  AdHandle nextHandle = 1;

 private:
  template <typename Member, typename... Args>
  void Call(AdHandle ad, Member member, Args&&... args) {
    auto it = listeners.find(ad);
    if (it != listeners.end() && it->second.*member) (it->second.*member)(std::forward<Args>(args)...);
  }
};

}  // namespace engine
