#include "engine/services/HttpRemoteSettings.h"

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
    : url_(std::move(url)), prefs_(prefs), loader_(loader), options_(options) {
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
    return;
  }
  std::string reason;
  auto values = ParseAnswer(result.body, reason);
  if (!values) {
    Log::Warning("Remote settings: rejected the answer of " + url_ + " (" + reason + "); " + Held(held_.Count()));
    return;
  }
  if (*values == held_.All()) {
    Log::Info("Remote settings: " + std::to_string(held_.Count()) + " unchanged");
    return;
  }
  // Stored before it is announced: a listener that reads the cache sees the same answer.
  if (prefs_) {
    Json cache = Json::object();
    cache["url"] = url_;
    cache["settings"] = Json(*values);
    prefs_->SetString(kCacheKey, cache.dump());
  }
  const int count = static_cast<int>(values->size());
  held_.Set(std::move(*values));
  Log::Info("Remote settings: " + std::to_string(count) + " from " + url_);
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
  const auto period = std::chrono::duration<double>(options_.refreshSeconds);
  std::unique_lock<std::mutex> lock(timerMutex_);
  for (;;) {
    if (timerWake_.wait_for(lock, period, [this] { return stopping_; })) return;
    MainThreadQueue::Post([this, alive] {
      if (alive.lock()) Refresh();
    });
  }
}

}  // namespace engine
