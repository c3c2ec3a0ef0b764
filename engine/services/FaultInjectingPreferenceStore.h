#pragma once

#include <functional>

#include "engine/services/PreferenceStore.h"

namespace engine {

// A preference store over another one that ends the process at a chosen point, for crash-point
// tests: run a scenario once per point, restart on the same data, check what survived.
// A point is a commit (a write outside a batch, or an outermost batch's commit) or a single
// write (a set or a delete, inside a batch or not). The process ends just before the chosen
// one reaches the inner store, as a power cut there would leave it.
class FaultInjectingPreferenceStore : public PreferenceStore {
 public:
  enum class Point { Commit, Write };

  // The exit status of a process ended by the store.
  static constexpr int kCrashExitStatus = 86;

  explicit FaultInjectingPreferenceStore(PreferenceStore& inner) : inner_(inner) {}

  // Ends the process before the nth point of that kind from now on (1 is the next one);
  // 0 never ends it.
  void CrashBefore(Point point, int n);
  // Points of each kind passed so far.
  int Commits() const { return commits_; }
  int Writes() const { return writes_; }
  // What ends the process; _exit(kCrashExitStatus) unless replaced (the store's own tests).
  std::function<void()> crash;
  // Called after each commit has reached the inner store (a run reports what it has kept).
  std::function<void()> committed;

  std::optional<int> GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  std::optional<std::string> GetString(std::string_view key) const override { return inner_.GetString(key); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override { inner_.Flush(); }

 protected:
  void BeginTransaction() override { inner_.BeginBatch(); }
  bool CommitTransaction() override;
  void RollbackTransaction() override { inner_.RollbackBatch(); }

 private:
  // Counts a write, and a commit when it is one on its own; ends the process at the chosen one.
  void PassWrite();
  // After a write: a write outside a batch has been committed.
  void AfterWrite();
  void Pass(Point point);

  PreferenceStore& inner_;
  Point crashPoint_ = Point::Commit;
  int crashAt_ = 0;  // absolute count of the chosen point; 0: never
  int commits_ = 0;
  int writes_ = 0;
};

}  // namespace engine
