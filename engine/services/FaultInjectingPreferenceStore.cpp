/*
 * Counts each write and commit before forwarding it to the inner store, so a crash at the chosen
 * point leaves that operation undone.
 */
#include "engine/services/FaultInjectingPreferenceStore.h"

#include <unistd.h>

namespace engine {

void FaultInjectingPreferenceStore::CrashBefore(Point point, int n) {
  crashPoint_ = point;
  // Counts from now: with 3 commits passed, n = 2 gives 5. Zero never matches, since Pass
  // increments before comparing.
  crashAt_ = n <= 0 ? 0 : n + (point == Point::Commit ? commits_ : writes_);
}

void FaultInjectingPreferenceStore::Pass(Point point) {
  int& count = point == Point::Commit ? commits_ : writes_;
  ++count;
  if (point != crashPoint_ || count != crashAt_) return;
  if (crash) {
    // If this returns, the caller carries on and the operation still reaches the inner store.
    crash();
  } else {
    _exit(kCrashExitStatus);  // no destructor, no flush: what a kill leaves
  }
}

void FaultInjectingPreferenceStore::PassWrite() {
  Pass(Point::Write);
  // Outside a batch one write passes both points, Write first; inside, the commit is counted in
  // CommitTransaction.
  if (!InBatch()) Pass(Point::Commit);
}

void FaultInjectingPreferenceStore::SetInt(std::string_view key, int value) {
  PassWrite();
  inner_.SetInt(key, value);
  AfterWrite();
}

void FaultInjectingPreferenceStore::SetString(std::string_view key, std::string_view value) {
  PassWrite();
  inner_.SetString(key, value);
  AfterWrite();
}

void FaultInjectingPreferenceStore::DeleteKey(std::string_view key) {
  PassWrite();
  inner_.DeleteKey(key);
  AfterWrite();
}

void FaultInjectingPreferenceStore::AfterWrite() {
  if (!InBatch() && committed) committed();
}

bool FaultInjectingPreferenceStore::CommitTransaction() {
  Pass(Point::Commit);
  const bool kept = inner_.CommitBatch();
  if (committed) committed();
  return kept;
}

}  // namespace engine
