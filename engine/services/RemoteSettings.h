#pragma once

#include <functional>
#include <string>

namespace engine {

// Settings of key -> string fetched from a remote source in the background. It keeps the last
// good answer, so a restart without network still has it, and it holds nothing while no source
// is configured. Reads never block; updates are announced on the main thread.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;

  // How many settings are held now.
  virtual int Count() const = 0;
  // Whether a setting of this key is held.
  virtual bool Has(const std::string& key) const = 0;
  // The setting as text, or fallback when it is not held.
  virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
  // The setting read as a boolean ("1"/"true"), or fallback when absent or unreadable.
  virtual bool GetBool(const std::string& key, bool fallback = false) const = 0;
  // The setting read as a number, or fallback when absent or unreadable.
  virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;

  // Calls listener on the main thread each time the held settings were replaced; returns a
  // token for RemoveUpdatedListener.
  virtual int AddUpdatedListener(std::function<void()> listener) = 0;
  // Stops calling the listener of this token; an unknown token is ignored.
  virtual void RemoveUpdatedListener(int token) = 0;
};

}  // namespace engine
