#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/services/PreferenceStore.h"
#include "game/foundation/RecordJson.h"

// Records kept as JSON texts in the preference store (engine::Services::Current().prefs).
// Both record writers read through here, so a damaged record is treated the same everywhere:
//
//   Load<T>(name) of a text that cannot be read keeps that text under name + ".corrupt"
//   (replacing an older copy), logs one error line naming the key, and throws the
//   RecordParseError on to the holder. Holders load with LoadOrDefault, which catches it and
//   builds the default record; the holder's next write then replaces the damaged text:
//
//     record = RecordStore::LoadOrDefault<DataGameUserSave>("DataGameUserSave");
//     record = RecordStore::LoadOrDefault<DataGameDailySave>("DataGameDailySave", MakeDefaultDaily);
//
// Records that must change together are saved inside one RecordStore::Batch: a crash or a
// failed write keeps all of them as they were, or none.
class RecordStore {
 public:
  // A write batch over the installed preference store for one scope; rolled back unless
  // committed (see engine::PreferenceBatch). Does nothing when no store is installed.
  class Batch : public engine::PreferenceBatch {
   public:
    Batch();
  };

  // The suffix of the key that keeps a damaged record's text.
  static constexpr const char* kCorruptSuffix = engine::PreferenceStore::kCorruptSuffix;

  // The raw stored text, empty when absent (or when the key holds an integer).
  static std::string GetData(const std::string& name);
  // Whether the key is present.
  static bool Exist(const std::string& name);
  // Stores a text under the key and flushes.
  static void SaveText(const std::string& name, const std::string& text);

  // The record under the key; nothing when the key is absent, empty or null. Throws RecordParseError
  // (after keeping the text aside and logging) when the text cannot be read.
  template <class T>
  static std::optional<T> Load(const std::string& name) {
    const std::string text = GetData(name);
    if (text.empty()) return std::nullopt;
    try {
      return RecordJson::FromTextOrNull<T>(text);
    } catch (const RecordParseError& error) {
      KeepDamaged(name, text, error.what());
      throw;
    }
  }

  // The record under the key, or makeDefault() when it is absent, empty or damaged.
  template <class T>
  static T LoadOrDefault(
      const std::string& name, const std::function<T()>& makeDefault = [] { return T{}; }) {
    try {
      if (std::optional<T> record = Load<T>(name)) return std::move(*record);
    } catch (const RecordParseError&) {
      // Already kept aside and logged by Load.
    }
    return makeDefault();
  }

  // Keeps a damaged text under name + ".corrupt" and logs the error line naming the key.
  static void KeepDamaged(const std::string& name, const std::string& text, const std::string& reason);
};
