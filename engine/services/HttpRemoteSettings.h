#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/HttpLoader.h"
#include "engine/services/MemoryRemoteSettings.h"

namespace engine {

class PreferenceStore;

// Remote settings fetched from a URL that answers one JSON object of key -> string. The last
// good answer is kept in the preference store, so a start without network has it before the
// first fetch; a bad or failed answer changes nothing. Answers and the cache can be megabytes,
// so they are parsed off the main thread (answers by the loader's thread, the cache by one of
// the service's own) and applied whole on the main thread, which announces them. A cache that
// cannot be read is kept aside under kCacheKey + ".corrupt" and dropped. An empty URL means
// unconfigured: nothing is held, read or fetched. Main thread only, like the settings it holds.
class HttpRemoteSettings : public RemoteSettings {
 public:
  // Preference key of the cached answer: {"url": ..., "settings": {...}}.
  static constexpr const char* kCacheKey = "RemoteSettingsCache";

  struct Options {
    double refreshSeconds = 12 * 60 * 60;  // fetch again this long after a good answer; 0 never
    // After a failed fetch, try again this soon, doubling on each failure up to refreshSeconds,
    // so a start without network picks the settings up once it comes back.
    double retrySeconds = 60;
  };

  // Starts reading the cached answer of this URL; the first fetch follows once it is held.
  // prefs and loader must outlive the service.
  HttpRemoteSettings(std::string url, PreferenceStore* prefs, HttpLoader* loader)
      : HttpRemoteSettings(std::move(url), prefs, loader, Options{}) {}
  HttpRemoteSettings(std::string url, PreferenceStore* prefs, HttpLoader* loader, const Options& options);
  // Cancels a fetch under way, stops the refresh timer and waits for the cache reader.
  ~HttpRemoteSettings() override;
  HttpRemoteSettings(const HttpRemoteSettings&) = delete;
  HttpRemoteSettings& operator=(const HttpRemoteSettings&) = delete;

  int Count() const override { return held_.Count(); }
  bool Has(const std::string& key) const override { return held_.Has(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") const override {
    return held_.GetString(key, fallback);
  }
  bool GetBool(const std::string& key, bool fallback = false) const override { return held_.GetBool(key, fallback); }
  float GetFloat(const std::string& key, float fallback = 0) const override { return held_.GetFloat(key, fallback); }
  int AddUpdatedListener(std::function<void()> listener) override {
    return held_.AddUpdatedListener(std::move(listener));
  }
  void RemoveUpdatedListener(int token) override { held_.RemoveUpdatedListener(token); }

  // Starts a fetch now, unless unconfigured or one is already under way (or about to be).
  void Refresh();
  // Whether a URL was given.
  bool Configured() const { return !url_.empty(); }
  // Whether a fetch is under way, or about to start once the cached answer has been read.
  bool Fetching() const { return request_ != 0 || readingCache_; }

  // Reads an answer: a JSON object whose values are strings; numbers and booleans become their
  // text. Anything else gives nothing, with the reason.
  static std::optional<MemoryRemoteSettings::Values> ParseAnswer(std::string_view text, std::string& reason);

  // A parsed answer or cache, made off the main thread.
  struct Reading;

 private:
  void LoadCache();
  void ApplyCache(Reading& cache);
  void Receive(const HttpResult& result, Reading& answer);
  void RunTimer();
  // Tells the timer when to fetch next (main thread).
  void ScheduleNext(bool failed);

  std::string url_;
  PreferenceStore* prefs_;
  HttpLoader* loader_;
  Options options_;
  MemoryRemoteSettings held_;
  HttpLoader::RequestId request_ = 0;
  bool readingCache_ = false;  // main thread: the cache reader's result has not been applied yet
  std::thread cacheReader_;

  // The refresh timer only posts to the main thread; alive_ tells its posts whether the
  // service is still there when they run.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  double retryDelay_ = 0;  // main thread: the wait after the next failure
  std::mutex timerMutex_;
  std::condition_variable timerWake_;
  std::chrono::steady_clock::time_point nextFetch_ = std::chrono::steady_clock::time_point::max();
  bool stopping_ = false;
  std::thread timer_;
};

}  // namespace engine
