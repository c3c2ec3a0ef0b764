#pragma once

#include <optional>
#include <string>

#include "game/foundation/RecordStore.h"
#include "game/foundation/Singleton.h"

// The game's own record writer: each data record as one compact JSON text under its key.
// Holders load with RecordStore::LoadOrDefault (see RecordStore.h for damaged records).
// The operations keep no state of the instance, so they are static as well: a holder that
// writes during shutdown, when Instance() is already null, calls GameSaveData::Save directly.
class GameSaveData : public Singleton<GameSaveData> {
 public:
  // Stores the record's text under the key and flushes. No log line.
  template <class T>
  static void Save(const std::string& name, const T& data) {
    RecordStore::SaveText(name, RecordJson::ToText(data));
  }
  // The record under the key; nothing when absent or empty; RecordParseError when damaged.
  template <class T>
  static std::optional<T> Load(const std::string& name) {
    return RecordStore::Load<T>(name);
  }
  // The raw stored text, empty when absent.
  static std::string GetData(const std::string& name) { return RecordStore::GetData(name); }
  // Whether the key is present.
  static bool Exist(const std::string& name) { return RecordStore::Exist(name); }
};
