/*
 * Keeps integers and strings in one ordered map, each key holding a single value of either type. A
 * batch changes that map directly, and a rollback puts back the copy taken when the batch began.
 */
#include "engine/services/MemoryPreferenceStore.h"

namespace engine {

std::optional<int> MemoryPreferenceStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  // A key held with the other type reads as absent; nothing is converted.
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    // Assigning to the variant also changes its type, so a key that held a string becomes an
    // integer.
    it->second = value;
  }
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second = std::string(value);
  }
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::Clear() { values_.clear(); }

bool MemoryPreferenceStore::CommitTransaction() {
  before_.clear();
  return true;
}

void MemoryPreferenceStore::RollbackTransaction() {
  values_ = std::move(before_);
  // A moved-from map has unspecified contents, so it is emptied explicitly.
  before_.clear();
}

}  // namespace engine
