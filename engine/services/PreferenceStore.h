#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Key/value store for integers and strings. Every write is durable when the call returns
// (the desktop store commits one transaction per write); Flush exists for stores that batch.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // The stored integer, or nothing when the key is absent or holds a string.
  virtual std::optional<int> GetInt(std::string_view key) const = 0;
  // The stored string, or nothing when the key is absent or holds an integer.
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Flush() = 0;
};

}  // namespace engine
