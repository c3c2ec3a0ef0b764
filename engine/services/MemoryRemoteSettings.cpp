/*
 * Holds the settings as plain text and interprets them only when a typed getter asks, so one value
 * can be read as string, boolean or number. Missing keys and text that does not parse both give
 * the caller's fallback. Set swaps in the whole map first and then calls the listeners, which
 * therefore read the new values.
 */
#include "engine/services/MemoryRemoteSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>

namespace engine {
namespace {

std::string Trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

int MemoryRemoteSettings::Count() const { return static_cast<int>(values_.size()); }

bool MemoryRemoteSettings::Has(const std::string& key) const { return values_.count(key) > 0; }

std::string MemoryRemoteSettings::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool MemoryRemoteSettings::GetBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return ParseBool(it->second).value_or(fallback);
}

float MemoryRemoteSettings::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  return ParseFloat(it->second).value_or(fallback);
}

int MemoryRemoteSettings::AddUpdatedListener(std::function<void()> listener) {
  int token = nextToken_++;
  // An empty function still gets a token but is not stored, because calling it in Set would throw.
  // Removing such a token does nothing.
  if (listener) listeners_.push_back({token, std::move(listener)});
  return token;
}

void MemoryRemoteSettings::RemoveUpdatedListener(int token) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [token](const Listener& l) { return l.token == token; }),
      listeners_.end());
}

void MemoryRemoteSettings::Set(Values values) {
  values_ = std::move(values);
  // A listener may add or remove listeners while it runs: call a copy, and skip any that was
  // removed by an earlier one in this round.
  std::vector<Listener> round = listeners_;
  // A listener added during this round is not in the copy, so this round does not call it. The
  // copy also keeps a function alive while it runs, even if it removes itself.
  for (const Listener& listener : round) {
    bool stillListening =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.token == listener.token; });
    if (stillListening) listener.call();
  }
}

std::optional<bool> MemoryRemoteSettings::ParseBool(const std::string& text) {
  std::string word = Trimmed(text);
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (word == "1" || word == "true") return true;
  if (word == "0" || word == "false") return false;
  return std::nullopt;
}

std::optional<float> MemoryRemoteSettings::ParseFloat(const std::string& text) {
  std::string number = Trimmed(text);
  // from_chars ignores the C locale: "0.25" reads the same whatever locale a library set.
  const char* begin = number.data();
  const char* end = number.data() + number.size();
  // from_chars takes a leading minus but not a plus, so "+0.5" needs its sign skipped. A lone "+"
  // leaves nothing and is refused below.
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  float value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  // Each test refuses something else: "1e50" is out of range for a float, "1.5x" stops before the
  // end, and "inf" parses but is not finite.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace engine
