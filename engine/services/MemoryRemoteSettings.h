#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/RemoteSettings.h"

namespace engine {

// Remote settings held in memory: the fake that tests install, and the held answer inside the
// HTTP service. Main thread only; Set announces the update before it returns.
class MemoryRemoteSettings : public RemoteSettings {
 public:
  using Values = std::map<std::string, std::string>;

  MemoryRemoteSettings() = default;
  explicit MemoryRemoteSettings(Values values) : values_(std::move(values)) {}

  int Count() const override;
  bool Has(const std::string& key) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  bool GetBool(const std::string& key, bool fallback = false) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;
  int AddUpdatedListener(std::function<void()> listener) override;
  void RemoveUpdatedListener(int token) override;

  // Replaces every held setting with these and calls each listener.
  void Set(Values values);
  // The held settings.
  const Values& All() const { return values_; }

  // Reads text as a boolean: "1"/"true" or "0"/"false" in any case; nothing for other text.
  static std::optional<bool> ParseBool(const std::string& text);
  // Reads the whole text as a finite number; nothing for other text.
  static std::optional<float> ParseFloat(const std::string& text);

 private:
  struct Listener {
    int token;
    std::function<void()> call;
  };

  Values values_;
  std::vector<Listener> listeners_;
  int nextToken_ = 1;
};

}  // namespace engine
