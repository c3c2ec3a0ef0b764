#include "engine/services/HttpRemoteSettings.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/UntrustedJson.h"

namespace engine {

using Json = nlohmann::json;

struct HttpRemoteSettings::Reading {
  std::optional<MemoryRemoteSettings::Values> values;
  std::string reason;     // why there are no values
  std::string url;        // of a cache: the source its answer came from
  std::string cacheText;  // of an answer: what to keep in the cache
  std::string damaged;    // of a cache that cannot be read: its text, to keep aside
};

namespace {

std::string Held(int count) { return "keeping " + std::to_string(count) + (count == 1 ? " setting" : " settings"); }

std::optional<MemoryRemoteSettings::Values> ValuesOf(const Json& answer, std::string& reason) {
  if (!answer.is_object()) {
    reason = std::string("a JSON ") + answer.type_name() + ", not an object";
    return std::nullopt;
  }
  MemoryRemoteSettings::Values values;
  for (auto it = answer.begin(); it != answer.end(); ++it) {
    const Json& value = it.value();
    if (value.is_string()) {
      values[it.key()] = value.get<std::string>();
    } else if (value.is_boolean()) {
      values[it.key()] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number()) {
      values[it.key()] = value.dump();
    } else {
      reason = "the value of \"" + it.key() + "\" is a " + value.type_name();
      return std::nullopt;
    }
  }
  return values;
}

// On the loader's thread: the answer's values and the cache text that keeps them.
HttpRemoteSettings::Reading ReadAnswer(const std::string& url, std::string_view body) {
  HttpRemoteSettings::Reading reading;
  reading.values = HttpRemoteSettings::ParseAnswer(body, reading.reason);
  if (reading.values) {
    Json cache = Json::object();
    cache["url"] = url;
    cache["settings"] = Json(*reading.values);
    // The answer's texts were checked as UTF-8 by the parser; a URL from the environment was not.
    reading.cacheText = cache.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  return reading;
}

// On the cache reader's thread: {"url": ..., "settings": {...}}.
HttpRemoteSettings::Reading ReadCache(std::string text) {
  HttpRemoteSettings::Reading reading;
  std::optional<Json> cache = ParseUntrustedJson(text, reading.reason);
  if (cache && (!cache->is_object() || !cache->contains("url") || !(*cache)["url"].is_string() ||
                !cache->contains("settings"))) {
    reading.reason = "not an object with a url and settings";
  } else if (cache) {
    reading.url = (*cache)["url"].get<std::string>();
    reading.values = ValuesOf((*cache)["settings"], reading.reason);
  }
  if (!reading.values) reading.damaged = std::move(text);
  return reading;
}

}  // namespace

HttpRemoteSettings::HttpRemoteSettings(std::string url, PreferenceStore* prefs, HttpLoader* loader,
                                       const Options& options)
    : url_(std::move(url)), prefs_(prefs), loader_(loader), options_(options), retryDelay_(options.retrySeconds) {
  if (!Configured()) {
    Log::Info("Remote settings: no URL configured, holding nothing");
    return;
  }
  if (options_.refreshSeconds > 0) timer_ = std::thread([this] { RunTimer(); });
  LoadCache();
  Refresh();
}

HttpRemoteSettings::~HttpRemoteSettings() {
  {
    std::lock_guard<std::mutex> lock(timerMutex_);
    stopping_ = true;
  }
  timerWake_.notify_all();
  if (timer_.joinable()) timer_.join();
  if (cacheReader_.joinable()) cacheReader_.join();
  if (request_ != 0 && loader_) loader_->Cancel(request_);
}

void HttpRemoteSettings::Refresh() {
  if (!Configured() || Fetching()) return;
  if (!loader_) {
    Log::Warning("Remote settings: no HTTP loader, cannot fetch " + url_);
    return;
  }
  // Shared by the two steps: filled on the loader's thread, read on the main thread after it.
  auto answer = std::make_shared<Reading>();
  answer->reason = "the answer was not read";
  request_ = loader_->GetText(
      url_, [this, answer](const HttpResult& result) { Receive(result, *answer); },
      [answer, url = url_](std::string& body) {
        *answer = ReadAnswer(url, body);
        std::string().swap(body);
      });
}

void HttpRemoteSettings::LoadCache() {
  if (!prefs_) return;
  std::optional<std::string> text = prefs_->GetString(kCacheKey);
  if (!text) return;
  readingCache_ = true;
  std::weak_ptr<int> alive = alive_;
  cacheReader_ = std::thread([this, alive, text = std::move(*text)]() mutable {
    auto reading = std::make_shared<Reading>(ReadCache(std::move(text)));
    MainThreadQueue::Post([this, alive, reading] {
      if (alive.lock()) ApplyCache(*reading);
    });
  });
}

void HttpRemoteSettings::ApplyCache(Reading& cache) {
  readingCache_ = false;
  if (!cache.values) {
    const std::string copyKey = std::string(kCacheKey) + PreferenceStore::kCorruptSuffix;
    prefs_->SetString(copyKey, cache.damaged);
    prefs_->DeleteKey(kCacheKey);
    Log::Warning("Remote settings: the cached answer is unreadable (" + cache.reason + "); its text is kept under '" +
                 copyKey + "' and the cache is dropped; starting with nothing");
  } else if (cache.url != url_) {
    // Settings of another source would pass for this one's until the first fetch.
  } else {
    held_.Set(std::move(*cache.values));
    Log::Info("Remote settings: " + std::to_string(held_.Count()) + " from the last good answer");
  }
  Refresh();
}

void HttpRemoteSettings::Receive(const HttpResult& result, Reading& answer) {
  request_ = 0;
  if (!result.ok) {
    Log::Warning("Remote settings: fetching " + url_ + " failed (" + result.error + "); " + Held(held_.Count()));
    ScheduleNext(true);
    return;
  }
  if (!answer.values) {
    // A server that answers nonsense is not helped by asking it again soon.
    Log::Warning("Remote settings: rejected the answer of " + url_ + " (" + answer.reason + "); " +
                 Held(held_.Count()));
    ScheduleNext(false);
    return;
  }
  ScheduleNext(false);
  MemoryRemoteSettings::Values& values = *answer.values;
  const bool unchanged = values == held_.All();
  // Stored before it is announced: a listener that reads the cache sees the same answer. Also
  // stored when unchanged, in case the cache was wiped while the game ran.
  if (prefs_ && (!unchanged || !prefs_->HasKey(kCacheKey))) prefs_->SetString(kCacheKey, answer.cacheText);
  if (unchanged) {
    Log::Info("Remote settings: " + std::to_string(held_.Count()) + " unchanged");
    return;
  }
  const int count = static_cast<int>(values.size());
  held_.Set(std::move(values));
  Log::Info("Remote settings: " + std::to_string(count) + " from " + url_);
}

void HttpRemoteSettings::ScheduleNext(bool failed) {
  if (!timer_.joinable()) return;
  double wait = options_.refreshSeconds;
  if (failed && options_.retrySeconds > 0) {
    wait = std::min(retryDelay_, options_.refreshSeconds);
    retryDelay_ = std::min(retryDelay_ * 2, options_.refreshSeconds);
  } else {
    retryDelay_ = options_.retrySeconds;
  }
  wait = std::min(wait, 366.0 * 24 * 60 * 60);  // far enough, and no overflow of the time point
  {
    std::lock_guard<std::mutex> lock(timerMutex_);
    nextFetch_ = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
  }
  timerWake_.notify_all();
}

std::optional<MemoryRemoteSettings::Values> HttpRemoteSettings::ParseAnswer(std::string_view text,
                                                                            std::string& reason) {
  std::optional<Json> answer = ParseUntrustedJson(text, reason);
  if (!answer) {
    reason = "not JSON: " + reason;
    return std::nullopt;
  }
  return ValuesOf(*answer, reason);
}

void HttpRemoteSettings::RunTimer() {
  std::weak_ptr<int> alive = alive_;
  std::unique_lock<std::mutex> lock(timerMutex_);
  for (;;) {
    // Woken early when stopping or when the main thread set a new time.
    auto due = nextFetch_;
    if (due == std::chrono::steady_clock::time_point::max()) {
      timerWake_.wait(lock, [&] { return stopping_ || nextFetch_ != due; });
    } else {
      timerWake_.wait_until(lock, due, [&] { return stopping_ || nextFetch_ != due; });
    }
    if (stopping_) return;
    if (nextFetch_ != due || std::chrono::steady_clock::now() < due) continue;
    // Nothing more until the main thread has the answer and sets the next time.
    nextFetch_ = std::chrono::steady_clock::time_point::max();
    MainThreadQueue::Post([this, alive] {
      if (alive.lock()) Refresh();
    });
  }
}

}  // namespace engine
