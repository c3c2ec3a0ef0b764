/*
 * Lets batches nest while the derived store sees a single transaction: only the outermost begin,
 * commit or rollback reaches it. The recursive mutex stays locked from begin to end of a batch, so
 * other threads wait and the thread that began it must end it. Storage problems are remembered as
 * bits and told once to each listener set.
 */
#include "engine/services/PreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

unsigned Bit(StorageProblem problem) { return 1u << static_cast<unsigned>(problem); }

}  // namespace

void PreferenceStore::BeginBatch() {
  mutex_.lock();  // released by the matching commit or rollback
  if (++batchDepth_ == 1) {
    batchSpoiled_ = false;
    BeginTransaction();
  }
}

bool PreferenceStore::CommitBatch() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (batchDepth_ == 0) {
    Log::Error("[PreferenceStore] commit without a batch; ignored");
    return false;
  }
  // An inner rollback spoils the outer batch too: at depth 2 it leaves depth 1 and the flag set,
  // so the outer commit undoes everything and returns false. True from an inner commit is not
  // final.
  bool kept = !batchSpoiled_;
  if (--batchDepth_ == 0) {
    if (batchSpoiled_) {
      Log::Error("[PreferenceStore] a write of the batch failed; the whole batch is rolled back");
      RollbackTransaction();
    } else {
      kept = CommitTransaction();
    }
  }
  mutex_.unlock();  // the lock taken by BeginBatch
  return kept;
}

void PreferenceStore::RollbackBatch() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (batchDepth_ == 0) {
    Log::Error("[PreferenceStore] rollback without a batch; ignored");
    return;
  }
  batchSpoiled_ = true;
  if (--batchDepth_ == 0) RollbackTransaction();
  mutex_.unlock();  // the lock taken by BeginBatch
}

bool PreferenceStore::InBatch() const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return batchDepth_ > 0;
}

void PreferenceStore::SpoilBatch() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (batchDepth_ > 0) batchSpoiled_ = true;
}

void PreferenceStore::SetProblemListener(ProblemListener listener) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  listener_ = std::move(listener);
  // A new listener has heard nothing yet, so problems met before it was set are reported to it
  // now.
  problemsTold_ = 0;
  if (!listener_) return;
  for (StorageProblem problem : {StorageProblem::Unreadable, StorageProblem::ReadOnly, StorageProblem::Full}) {
    if (problemsMet_ & Bit(problem)) ReportProblem(problem);
  }
}

void PreferenceStore::ReportProblem(StorageProblem problem) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  problemsMet_ |= Bit(problem);
  if (!listener_ || (problemsTold_ & Bit(problem))) return;
  // Marked before the call, so a listener that causes the same problem again is not called
  // recursively.
  problemsTold_ |= Bit(problem);
  listener_(problem);
}

PreferenceBatch::PreferenceBatch(PreferenceStore* store) : store_(store), open_(store != nullptr) {
  if (store_) store_->BeginBatch();
}

PreferenceBatch::~PreferenceBatch() {
  if (open_) store_->RollbackBatch();
}

bool PreferenceBatch::Commit() {
  if (!open_) return false;
  // Closed whatever the commit returns, since CommitBatch has ended the batch either way and the
  // destructor must not roll back again.
  open_ = false;
  return store_->CommitBatch();
}

}  // namespace engine
