/*
 * Checks that FaultInjectingPreferenceStore ends a run exactly before the chosen write or commit.
 * RunSteps makes a fixed series of changes and notes which one is under way. Most tests replace
 * the crash hook and look at that note, while the last one lets a child process really end and
 * inspects the SQLite file it leaves.
 */
#include "engine/services/FaultInjectingPreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

// One write alone, then a batch of three, then one more write alone: three commits, five writes.
void RunSteps(PreferenceStore& store, std::string& step) {
  // Set before the call, because the crash hook runs inside it and records whatever step says at
  // that moment.
  step = "set a";
  store.SetInt("a", 1);
  {
    PreferenceBatch batch(&store);
    step = "set b";
    store.SetString("b", "x");
    step = "set c";
    store.SetInt("c", 3);
    step = "delete a";
    store.DeleteKey("a");
    step = "commit batch";
    batch.Commit();
  }
  step = "set d";
  store.SetInt("d", 4);
  step = "done";
}

TEST(FaultInjectingPreferenceStore, EndsAtTheChosenPoint) {
  using Point = FaultInjectingPreferenceStore::Point;
  struct Case {
    Point point;
    int n;
    const char* crashedAt;  // nullptr: never
  };
  // Writes inside the batch count one by one, so write 3 is "set c", but they share a single
  // commit, so commit 2 falls on "commit batch". A count of 0, or one past the end, never fires.
  const Case cases[] = {
      {Point::Commit, 1, "set a"},   {Point::Commit, 2, "commit batch"}, {Point::Commit, 3, "set d"},
      {Point::Commit, 4, nullptr},   {Point::Write, 1, "set a"},         {Point::Write, 3, "set c"},
      {Point::Write, 4, "delete a"}, {Point::Write, 5, "set d"},         {Point::Write, 6, nullptr},
      {Point::Commit, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.point == Point::Commit ? "commit " : "write ") + std::to_string(c.n));
    MemoryPreferenceStore inner;
    FaultInjectingPreferenceStore store(inner);
    std::string step;
    std::vector<std::string> crashes;
    // This hook returns instead of ending the process, so the steps run to the end and the full
    // totals of 3 and 5 can be checked. The list also shows that the fault fires only once.
    store.crash = [&] { crashes.push_back(step); };
    store.CrashBefore(c.point, c.n);
    RunSteps(store, step);
    EXPECT_EQ(store.Commits(), 3);
    EXPECT_EQ(store.Writes(), 5);
    EXPECT_EQ(crashes, c.crashedAt ? std::vector<std::string>{c.crashedAt} : std::vector<std::string>{});
  }
}

TEST(FaultInjectingPreferenceStore, CountsFromWhenItIsArmed) {
  MemoryPreferenceStore inner;
  FaultInjectingPreferenceStore store(inner);
  int crashes = 0;
  store.crash = [&] { ++crashes; };
  store.SetInt("before", 1);
  // The write above has already been committed, yet it does not use up the count of 1.
  store.CrashBefore(FaultInjectingPreferenceStore::Point::Commit, 1);
  EXPECT_EQ(crashes, 0);
  store.SetInt("after", 1);
  EXPECT_EQ(crashes, 1);
}

// The real thing: a process ended inside a batch leaves none of the batch on disk.
TEST(FaultInjectingPreferenceStore, ProcessEndedBeforeABatchCommitKeepsNoneOfIt) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqlitePreferenceStore inner(path);
    FaultInjectingPreferenceStore store(inner);
    // The hook is left at its default here, which ends the process. Commit 1 is "set a", so commit
    // 2 is the batch.
    store.CrashBefore(FaultInjectingPreferenceStore::Point::Commit, 2);
    std::string step;
    RunSteps(store, step);
    // Reached only if the fault did not fire. Status 0 then fails the check in the parent, and
    // _exit keeps the child from running on into the rest of the test program.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), FaultInjectingPreferenceStore::kCrashExitStatus);
  SqlitePreferenceStore reopened(path);
  // Shows two things at once: the first commit reached the disk, and the batch's deletion of "a"
  // did not.
  EXPECT_EQ(reopened.GetInt("a"), 1);
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_FALSE(reopened.HasKey("c"));
  EXPECT_FALSE(reopened.HasKey("d"));
}

}  // namespace
}  // namespace engine
