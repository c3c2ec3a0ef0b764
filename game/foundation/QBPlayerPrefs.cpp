/*
 * Reads and writes preferences through the installed store, with booleans going through the
 * integer methods; without a store an error is logged, reads return the default and writes do
 * nothing.
 */
#include "game/foundation/QBPlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/Services.h"

namespace {

engine::PreferenceStore* Prefs(const std::string& key) {
  engine::PreferenceStore* prefs = engine::Services::Current().prefs;
  if (!prefs) engine::Log::Error("[QBPlayerPrefs] no preference store installed; key '" + key + "' is not kept");
  return prefs;
}

}  // namespace

int QBPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  engine::PreferenceStore* prefs = Prefs(key);
  // A stored 0 is returned as 0, since value_or falls back only when no value is present.
  return prefs ? prefs->GetInt(key).value_or(defaultValue) : defaultValue;
}

bool QBPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  // A stored 2 reads as false even when defaultValue is true.
  return GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::string QBPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  engine::PreferenceStore* prefs = Prefs(key);
  return prefs ? prefs->GetString(key).value_or(defaultValue) : defaultValue;
}

void QBPlayerPrefs::SaveInt(const std::string& key, int value) {
  if (engine::PreferenceStore* prefs = Prefs(key)) {
    prefs->SetInt(key, value);
    prefs->Flush();
  }
}

void QBPlayerPrefs::SaveBool(const std::string& key, bool value) { SaveInt(key, value ? 1 : 0); }

void QBPlayerPrefs::SaveString(const std::string& key, const std::string& value) {
  if (engine::PreferenceStore* prefs = Prefs(key)) {
    prefs->SetString(key, value);
    prefs->Flush();
  }
}
