#include "engine/services/HttpRemoteSettings.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/PreferenceStore.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Held(int count) { return "keeping " + std::to_string(count) + (count == 1 ? " setting" : " settings"); }

}  // namespace

HttpRemoteSettings::HttpRemoteSettings(std::string url, PreferenceStore* prefs, HttpLoader* loader,
                                       const Options& options)
    : url_(std::move(url)), prefs_(prefs), loader_(loader), options_(options), retryDelay_(options.retrySeconds) {
  if (!Configured()) {
    Log::Info("Remote settings: no URL configured, holding nothing");
    return;
  }
  LoadCache();
  Refresh();
  if (options_.refreshSeconds > 0) timer_ = std::thread([this] { RunTimer(); });
}

HttpRemoteSettings::~HttpRemoteSettings() {
  {
    std::lock_guard<std::mutex> lock(timerMutex_);
    stopping_ = true;
  }
  timerWake_.notify_all();
  if (timer_.joinable()) timer_.join();
  if (request_ != 0 && loader_) loader_->Cancel(request_);
}

void HttpRemoteSettings::Refresh() {
  if (!Configured() || Fetching()) return;
  if (!loader_) {
    Log::Warning("Remote settings: no HTTP loader, cannot fetch " + url_);
    return;
  }
  request_ = loader_->GetText(url_, [this](const HttpResult& result) { Receive(result); });
}

void HttpRemoteSettings::LoadCache() {
  if (!prefs_) return;
  std::optional<std::string> text = prefs_->GetString(kCacheKey);
  if (!text) return;
  Json cache = Json::parse(*text, nullptr, false);
  if (cache.is_discarded() || !cache.is_object() || !cache.contains("url") || !cache["url"].is_string() ||
      !cache.contains("settings")) {
    Log::Warning("Remote settings: the cached answer is unreadable; starting with nothing");
    return;
  }
  // Settings of another source would pass for this one's until the first fetch.
  if (cache["url"].get<std::string>() != url_) return;
  std::string reason;
  auto values = ParseAnswer(cache["settings"].dump(), reason);
  if (!values) {
    Log::Warning("Remote settings: the cached answer is unreadable (" + reason + "); starting with nothing");
    return;
  }
  held_.Set(std::move(*values));
  Log::Info("Remote settings: " + std::to_string(held_.Count()) + " from the last good answer");
}

void HttpRemoteSettings::Receive(const HttpResult& result) {
  request_ = 0;
  if (!result.ok) {
    Log::Warning("Remote settings: fetching " + url_ + " failed (" + result.error + "); " + Held(held_.Count()));
    ScheduleNext(true);
    return;
  }
  std::string reason;
  auto values = ParseAnswer(result.body, reason);
  if (!values) {
    // A server that answers nonsense is not helped by asking it again soon.
    Log::Warning("Remote settings: rejected the answer of " + url_ + " (" + reason + "); " + Held(held_.Count()));
    ScheduleNext(false);
    return;
  }
  ScheduleNext(false);
  // Stored before it is announced: a listener that reads the cache sees the same answer. Also
  // stored when unchanged, in case the cache was wiped while the game ran.
  if (prefs_) {
    Json cache = Json::object();
    cache["url"] = url_;
    cache["settings"] = Json(*values);
    // The answer's texts were checked as UTF-8 by the parser; a URL from the environment was not.
    std::string text = cache.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (prefs_->GetString(kCacheKey) != text) prefs_->SetString(kCacheKey, text);
  }
  if (*values == held_.All()) {
    Log::Info("Remote settings: " + std::to_string(held_.Count()) + " unchanged");
    return;
  }
  const int count = static_cast<int>(values->size());
  held_.Set(std::move(*values));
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

std::optional<MemoryRemoteSettings::Values> HttpRemoteSettings::ParseAnswer(const std::string& text,
                                                                            std::string& reason) {
  Json answer = Json::parse(text, nullptr, false);
  if (answer.is_discarded()) {
    reason = "not JSON";
    return std::nullopt;
  }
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
