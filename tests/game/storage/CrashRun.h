#pragma once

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
// The records of the database at path (opening it recovers what a crash left).
Records Snapshot(const std::string& path);

// How one run of the game ended.
struct RunResult {
  bool crashed = false;   // ended by the store at the chosen point
  bool finished = false;  // played to the end and reported
  int commits = 0;        // points the run passed, when it finished
  int writes = 0;
  std::vector<std::string> errors;  // the run's error log lines
};

// Boots the real game in a child process on the database at path, with the store set to end
// the process before the nth point of that kind (0: never), and plays.
RunResult RunGame(const std::string& path, engine::FaultInjectingPreferenceStore::Point point, int n,
                  const std::function<void(game_testing::GameBoot&)>& play);

// Copies a closed database file (its write-ahead log is empty once the last connection closed).
void CopyDatabase(const std::string& from, const std::string& to);

}  // namespace crashpoint
