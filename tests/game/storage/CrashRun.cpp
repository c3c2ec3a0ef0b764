#include "tests/game/storage/CrashRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "tests/support/game/GameBoot.h"

namespace crashpoint {

namespace {

constexpr int kFinishedStatus = 0;
constexpr int kNoTableStatus = 3;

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

// The child's side: the game on the real store behind the fault injector. Reports on the pipe
// "<commits> <writes>" and then each error line, one per line.
[[noreturn]] void PlayInChild(int report, const std::string& path, engine::FaultInjectingPreferenceStore::Point point,
                              int n, const std::function<void(game_testing::GameBoot&)>& play) {
  engine::SqlitePreferenceStore sqlite(path);
  engine::FaultInjectingPreferenceStore store(sqlite);
  store.CrashBefore(point, n);
  game_testing::GameBoot boot;
  engine::Services services = engine::Services::Current();
  services.prefs = &store;
  engine::Services::Install(services);
  if (!boot.BootToTable()) _exit(kNoTableStatus);
  boot.harness.RunSeconds(1);
  play(boot);
  std::string text = std::to_string(store.Commits()) + " " + std::to_string(store.Writes()) + "\n";
  for (const engine::LogCapture::Line& line : boot.harness.log().Lines())
    if (line.channel == engine::LogChannel::Error) text += line.text + "\n";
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

Records Snapshot(const std::string& path) {
  engine::SqlitePreferenceStore store(path);
  Records records;
  for (const std::string& key : RecordKeys()) {
    for (const std::string& name : {key, key + ".corrupt"}) {
      if (std::optional<std::string> text = store.GetString(name)) records[name] = *text;
    }
  }
  return records;
}

RunResult RunGame(const std::string& path, engine::FaultInjectingPreferenceStore::Point point, int n,
                  const std::function<void(game_testing::GameBoot&)>& play) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    PlayInChild(fds[1], path, point, n, play);
  }
  close(fds[1]);
  const std::string report = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  RunResult result;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
  result.crashed = WEXITSTATUS(status) == engine::FaultInjectingPreferenceStore::kCrashExitStatus;
  result.finished = WEXITSTATUS(status) == kFinishedStatus && !report.empty();
  std::istringstream lines(report);
  lines >> result.commits >> result.writes;
  lines.ignore();
  for (std::string line; std::getline(lines, line);) result.errors.push_back(line);
  return result;
}

void CopyDatabase(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(to + suffix);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace crashpoint
