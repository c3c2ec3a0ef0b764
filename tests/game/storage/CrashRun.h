#pragma once

#include <array>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/FaultInjectingPreferenceStore.h"

namespace game_testing {
class GameBoot;
}

namespace crashpoint {

// The stored records by key, as their texts; a key that is absent is not listed.
using Records = std::map<std::string, std::string>;

// The keys the game keeps its progress under. A key plus ".corrupt" means a record was
// found damaged.
const std::vector<std::string>& RecordKeys();
// The records of the database at path (opening it recovers what a crash left), or of a store.
Records Snapshot(const std::string& path);
Records Snapshot(const engine::PreferenceStore& store);
// A short fingerprint of a set of records, equal exactly when the records are.
std::string Digest(const Records& records);

// Where a run ends: just before the nth point of one kind, counted from the process start.
struct CrashPoint {
  enum Kind {
    Commit,      // a store commit: a write alone or a batch
    StoreWrite,  // a store set or delete, inside a batch or not
    FileWrite,   // a file write or sync: what got written before stays
    PowerCut,    // a file sync, or the end of the run: every write since the last sync is lost
    KindCount
  };
  Kind kind = Commit;
  int n = 0;  // 0: never

  static const char* Name(Kind kind);
};

// How one run of the game ended.
struct RunResult {
  bool crashed = false;   // ended at the chosen point
  bool finished = false;  // played to the end and reported
  std::array<int, CrashPoint::KindCount> passed{};  // points of each kind, when it finished
  std::vector<std::string> committed;               // the records' digest after each commit that returned
  std::vector<std::string> errors;                  // the run's error log lines
};

// Boots the real game in a child process on the database at path, set to end at the point,
// and plays.
RunResult RunGame(const std::string& path, CrashPoint at, const std::function<void(game_testing::GameBoot&)>& play);

// Copies a closed database file (its write-ahead log is empty once the last connection closed).
void CopyDatabase(const std::string& from, const std::string& to);

}  // namespace crashpoint
