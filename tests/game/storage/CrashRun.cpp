/*
 * Plays the game in a forked child that can be ended at a chosen commit, store write, file write
 * or sync, and tells the parent how far it got. The child stacks a fault-injecting store on the
 * SQLite store, installs it as the game's preferences and writes report lines into a pipe. The
 * parent reads the pipe to its end, reaps the child and turns exit status and lines into a
 * RunResult. Commit digests go out as they happen, so they outlive a crash and can be held against
 * a Snapshot of the database.
 */
#include "tests/game/storage/CrashRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/storage/FaultVfs.h"

namespace crashpoint {

namespace {

// Both must differ from the two kCrashExitStatus values, or RunGame would take an ordinary ending
// for a crash.
constexpr int kFinishedStatus = 0;
constexpr int kNoTableStatus = 3;

// Loops because write may take only part of the text. It goes straight to the descriptor: _exit
// would drop anything still held in a stream buffer.
void WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

using StorePoint = engine::FaultInjectingPreferenceStore::Point;

// The child's side: the game on the real store behind the fault injectors. Reports on the pipe,
// a line each: the records' digest after every commit ("commit ..."), and at the end the points
// of each kind it passed ("passed ...") and its error lines ("error ...").
[[noreturn]] void PlayInChild(int report, const std::string& path, CrashPoint at,
                              const std::function<void(game_testing::GameBoot&)>& play) {
  // Faults are armed before the database is opened, so that the file operations of opening it
  // count too.
  FaultVfs vfs;
  if (at.kind == CrashPoint::FileWrite) vfs.CrashBeforeOperation(at.n);
  if (at.kind == CrashPoint::PowerCut) vfs.PowerCutBeforeSync(at.n);
  engine::SqlitePreferenceStore sqlite(path);
  engine::FaultInjectingPreferenceStore store(sqlite);
  if (at.kind == CrashPoint::Commit) store.CrashBefore(StorePoint::Commit, at.n);
  if (at.kind == CrashPoint::StoreWrite) store.CrashBefore(StorePoint::Write, at.n);
  // Reads the store beneath the injector, so the digest shows what SQLite itself holds after the
  // commit.
  store.committed = [&] { WriteAll(report, "commit " + Digest(Snapshot(sqlite)) + "\n"); };
  game_testing::GameBoot boot;
  // Only prefs is replaced, and before the boot, so the game loads its records through the
  // injectors.
  engine::Services services = engine::Services::Current();
  services.prefs = &store;
  engine::Services::Install(services);
  if (!boot.BootToTable()) _exit(kNoTableStatus);
  boot.harness.RunSeconds(1);
  play(boot);
  // A power cut chosen past the last sync comes once the run is over: what was never synced goes.
  if (at.kind == CrashPoint::PowerCut && at.n > 0) vfs.PowerCutNow();
  // The four counts stand in the order of CrashPoint::Kind, because RunGame reads them into passed
  // by position.
  std::string text = "passed " + std::to_string(store.Commits()) + " " + std::to_string(store.Writes()) + " " +
                     std::to_string(vfs.Operations()) + " " + std::to_string(vfs.Syncs()) + "\n";
  for (const engine::LogCapture::Line& line : boot.harness.log().Lines())
    if (line.channel == engine::LogChannel::Error) text += "error " + line.text + "\n";
  WriteAll(report, text);
  // Ends like a kill after the last step: no teardown writes that a real quit may not reach.
  _exit(kFinishedStatus);
}

}  // namespace

const std::vector<std::string>& RecordKeys() {
  static const std::vector<std::string> keys = {
      "DataGamePlayingSave", "DataGameUserSave", "DataFBShareSave",   "DataStatistics",   "DataScoreSaveOne",
      "DataScoreSaveThree",  "DataSettingSave",  "DataGameDailySave", "DataGameFishSave", "RateCtrlSaveDate"};
  return keys;
}

Records Snapshot(const std::string& path) { return Snapshot(engine::SqlitePreferenceStore(path)); }

std::string Digest(const Records& records) {
  std::string all;
  // The length before each text keeps neighbouring records apart: {"k": "ab"} is hashed as
  // "k\n2\nab". The map's sorted order makes equal records give equal digests.
  for (const auto& [key, text] : records) all += key + '\n' + std::to_string(text.size()) + '\n' + text;
  return std::to_string(std::hash<std::string>{}(all));
}

Records Snapshot(const engine::PreferenceStore& store) {
  Records records;
  for (const std::string& key : RecordKeys()) {
    for (const std::string& name : {key, key + ".corrupt"}) {
      if (std::optional<std::string> text = store.GetString(name)) records[name] = *text;
    }
  }
  return records;
}

const char* CrashPoint::Name(Kind kind) {
  // In the order of the Kind enum, which indexes it.
  static const char* const kNames[] = {"commit", "store write", "file write", "power cut at sync"};
  return kind < KindCount ? kNames[kind] : "?";
}

RunResult RunGame(const std::string& path, CrashPoint at, const std::function<void(game_testing::GameBoot&)>& play) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    PlayInChild(fds[1], path, at, play);
  }
  // The parent must drop its own write end, or ReadAll would wait forever for the end of the pipe.
  close(fds[1]);
  // Read before waitpid: a child with more to report than the pipe holds would block in write
  // while the parent waited for it to exit.
  const std::string report = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  RunResult result;
  // A failed fork, or a child killed by a signal, leaves both crashed and finished false.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
  result.crashed = WEXITSTATUS(status) == engine::FaultInjectingPreferenceStore::kCrashExitStatus ||
                   WEXITSTATUS(status) == FaultVfs::kCrashExitStatus;
  result.finished = WEXITSTATUS(status) == kFinishedStatus && report.find("passed ") != std::string::npos;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    // Splits at the first space only, so an error text keeps its own spaces.
    const std::string kind = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "commit") result.committed.push_back(rest);
    if (kind == "error") result.errors.push_back(rest);
    if (kind == "passed") {
      std::istringstream counts(rest);
      // "passed 4 9 30 6" gives {4, 9, 30, 6}; a run that crashed earlier sent no such line and
      // leaves zeros.
      for (int& count : result.passed) counts >> count;
    }
  }
  return result;
}

void CopyDatabase(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  // SQLite could replay a log left from the previous database at this path into the fresh copy.
  // Removing a file that is not there is no error.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(to + suffix);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace crashpoint
