#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why the store cannot keep the player's progress, as the player is told it.
enum class StorageProblem {
  Unreadable,  // the stored data could not be read; it was kept aside and a new store begun
  ReadOnly,    // the stored data shows, but nothing can be saved in this run
  Full,        // the device is full: this run's writes are not kept
};

// Key/value store for integers and strings. Every write is durable when the call returns
// (the desktop store commits one transaction per write); Flush exists for stores that batch.
//
// Writes that belong together go in a batch (see PreferenceBatch): everything written between
// the outermost BeginBatch and its CommitBatch lands in one all-or-nothing commit, and reads
// inside the batch see its writes. Batches nest: an inner one joins the outer one, and an inner
// one rolled back takes the whole batch with it. A batch belongs to the thread that began it;
// other threads' calls wait until it ends.
class PreferenceStore {
 public:
  using ProblemListener = std::function<void(StorageProblem)>;
  // Appended to a key to keep a stored text that could not be read, for a later look.
  static constexpr const char* kCorruptSuffix = ".corrupt";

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

  void BeginBatch();
  // Ends the innermost batch. The outermost one commits: true when its writes were kept.
  bool CommitBatch();
  // Ends the innermost batch, dropping its writes and, when nested, the outer batch's too.
  void RollbackBatch();
  bool InBatch() const;

  // The listener hears each kind of problem once per run, on the thread that met it; problems
  // met before it was set are told when it is set.
  void SetProblemListener(ProblemListener listener);

 protected:
  // The outermost batch's transaction. Commit returns false when nothing was kept.
  virtual void BeginTransaction() = 0;
  virtual bool CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
  // A write inside a batch failed: the batch can no longer be whole, so it rolls back at its end.
  void SpoilBatch();
  // Records a problem and tells the listener the first time.
  void ReportProblem(StorageProblem problem);

  // Held for the length of a batch and by implementations around each call, so that another
  // thread's write cannot slip into a batch.
  mutable std::recursive_mutex mutex_;

 private:
  int batchDepth_ = 0;
  bool batchSpoiled_ = false;
  unsigned problemsMet_ = 0;
  unsigned problemsTold_ = 0;
  ProblemListener listener_;
};

// A write batch for one scope: begun at construction, rolled back at destruction unless
// committed. A null store makes it do nothing, so callers need not check.
//
//   PreferenceBatch batch(prefs);
//   prefs->SetString("a", ...);
//   prefs->SetInt("b", ...);
//   batch.Commit();
class PreferenceBatch {
 public:
  explicit PreferenceBatch(PreferenceStore* store);
  ~PreferenceBatch();
  PreferenceBatch(const PreferenceBatch&) = delete;
  PreferenceBatch& operator=(const PreferenceBatch&) = delete;

  // True when the writes were kept (an inner batch: when they are still on their way).
  bool Commit();

 private:
  PreferenceStore* store_;
  bool open_;
};

}  // namespace engine
