/*
 * Keeps record texts as strings in the preference store of the current services, looking the store
 * up anew on each access, so that a missing one is logged and leads to an empty text, a false
 * answer or a skipped write instead of a null access.
 */
#include "game/foundation/RecordStore.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace {

engine::PreferenceStore* Prefs(const std::string& name) {
  engine::PreferenceStore* prefs = engine::Services::Current().prefs;
  if (!prefs) engine::Log::Error("[RecordStore] no preference store installed; record '" + name + "' is not kept");
  return prefs;
}

}  // namespace

RecordStore::Batch::Batch() : engine::PreferenceBatch(engine::Services::Current().prefs) {}

std::string RecordStore::GetData(const std::string& name) {
  engine::PreferenceStore* prefs = Prefs(name);
  if (!prefs) return {};
  // An absent key and an empty text look the same from here on; Load turns both into no record, so
  // LoadOrDefault builds the default.
  return prefs->GetString(name).value_or(std::string());
}

bool RecordStore::Exist(const std::string& name) {
  engine::PreferenceStore* prefs = Prefs(name);
  return prefs && prefs->HasKey(name);
}

void RecordStore::SaveText(const std::string& name, const std::string& text) {
  engine::PreferenceStore* prefs = Prefs(name);
  if (!prefs) return;
  prefs->SetString(name, text);
  prefs->Flush();
}

void RecordStore::KeepDamaged(const std::string& name, const std::string& text, const std::string& reason) {
  const std::string copyKey = name + kCorruptSuffix;
  SaveText(copyKey, text);
  engine::Log::Error("[RecordStore] record '" + name + "' cannot be read (" + reason + "); its text is kept under '" +
                     copyKey + "' and the record is rebuilt from defaults");
}
