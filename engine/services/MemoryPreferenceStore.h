#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/services/PreferenceStore.h"

namespace engine {

// A preference store that lives in memory only: the test harness's store, and the fallback
// when the desktop store cannot open its file.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  std::optional<int> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override {}

  // Removes every key (tests start from an empty store).
  void Clear();
  // Number of stored keys.
  size_t Size() const { return values_.size(); }

 protected:
  // A batch writes in place and keeps the values it started from for a rollback.
  void BeginTransaction() override { before_ = values_; }
  bool CommitTransaction() override;
  void RollbackTransaction() override;

 private:
  using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;
  Values values_;
  Values before_;
};

}  // namespace engine
