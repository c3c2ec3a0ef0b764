#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/TempDir.h"
#include "tests/engine/services/writer/DurabilityRecord.h"

namespace engine {
namespace {

struct Writer {
  pid_t pid = -1;
  int out = -1;
};

Writer StartWriter(const std::string& database) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl(PREFS_WRITER_PATH, PREFS_WRITER_PATH, database.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// Reads the writer's step reports; returns the last complete one (-1 when none) and how many
// were read. Stops after `wanted` reports or at end of stream.
int64_t ReadReports(int fd, int wanted, std::string& pending, int& count) {
  int64_t last = -1;
  count = 0;
  char buffer[4096];
  while (wanted < 0 || count < wanted) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      last = std::stoll(pending.substr(0, newline));
      pending.erase(0, newline + 1);
      ++count;
    }
  }
  return last;
}

// Kills the writer at random points, again and again, and checks after each kill that the store
// holds exactly the record of one step, never a torn mixture, and no step that had been reported
// as written is lost.
TEST(PreferenceStoreDurability, SurvivesKillsAtRandomPoints) {
  TempDir dir;
  const std::string database = dir.File("durable.db");
  std::mt19937 random(20240131);
  int64_t previousStep = -1;
  int64_t lastReportedEver = -1;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = StartWriter(database);
    ASSERT_GT(writer.pid, 0);
    std::string pending;
    int count = 0;
    int64_t reported = ReadReports(writer.out, std::uniform_int_distribution<int>(1, 8)(random), pending, count);
    ASSERT_GT(count, 0) << "the writer stopped before writing anything";
    // Land the kill anywhere inside a later write, not only right after a report.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(writer.pid, SIGKILL);
    int more = 0;
    const int64_t tail = ReadReports(writer.out, -1, pending, more);
    if (more > 0) reported = tail;
    close(writer.out);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own, status " << status;
    lastReportedEver = std::max(lastReportedEver, reported);

    SqlitePreferenceStore store(database);
    ASSERT_TRUE(store.IsPersistent());
    const std::optional<std::string> text = store.GetString("record");
    const std::optional<int> counter = store.GetInt("counter");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(counter.has_value());
    const int64_t step = DurabilityRecordStep(*text);
    ASSERT_GE(step, 0) << "stored record does not parse";
    ASSERT_EQ(*text, DurabilityRecord(step)) << "stored record is torn";
    // Each step writes the record, then the counter: the counter is the same step or one behind.
    EXPECT_TRUE(*counter == step || *counter == step - 1) << "record " << step << " counter " << *counter;
    // Everything reported had returned from its setters, so it must be on disk; at most the one
    // step after it can have been in flight.
    EXPECT_GE(*counter, lastReportedEver);
    EXPECT_LE(step, lastReportedEver + 1);
    EXPECT_GE(step, previousStep);
    previousStep = step;
  }
}

}  // namespace
}  // namespace engine
