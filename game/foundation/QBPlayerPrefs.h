#pragma once

#include <optional>
#include <string>

#include "game/foundation/QBLog.h"
#include "game/foundation/RecordStore.h"

// The framework's typed access to the preference store: integers, booleans (1 or 0) and
// strings, plus JSON records through the engine serializer. Every write is flushed at once.
class QBPlayerPrefs {
 public:
  // The stored integer, or defaultValue when absent.
  static int GetInt(const std::string& key, int defaultValue = 0);
  // True exactly when the stored integer (defaultValue as 1 or 0 when absent) is 1.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  // The stored string, or defaultValue when absent.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SaveInt(const std::string& key, int value);
  static void SaveBool(const std::string& key, bool value);
  static void SaveString(const std::string& key, const std::string& value);

  // Writes a record; logs its text at debug level. A record that serializes to nothing is
  // not written (warning), so the stored text stays as it was.
  template <class T>
  static void SaveJsonData(const std::string& name, const T& data) {
    const std::string text = RecordJson::ToTextStrict(data);
    QBLog::Debug("Save name: " + name + " , value : " + text);
    if (text.empty()) {
      QBLog::Warning("Save name: " + name + " , ToJson error!");
      return;
    }
    RecordStore::SaveText(name, text);
  }

  // The record under the key; nothing when absent or empty. A damaged text is handled as in
  // RecordStore::Load (kept aside, logged, RecordParseError thrown).
  template <class T>
  static std::optional<T> LoadFromJson(const std::string& name) {
    return RecordStore::Load<T>(name);
  }
};
