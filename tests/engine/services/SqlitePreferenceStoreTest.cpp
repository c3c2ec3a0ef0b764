/*
 * Checks the SQLite preference store on real files in temporary directories: what survives
 * reopening, what other connections and threads see, and what remains when the file is damaged,
 * locked, read-only or on a full device. Device faults come from a FaultVfs whose mode is switched
 * during a test, and lock conflicts from a second SQLite connection. The captured log and a
 * problem listener record what the store reports, which the tests set against the values still
 * readable. Further tests cover the choice of the data directory and batches seen from outside.
 */
#include "engine/services/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "tests/support/storage/FaultVfs.h"
#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string big(100000, 'z');
  {
    // The scope closes this store before the file is opened again, so the values below can only
    // come from the file.
    SqlitePreferenceStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("coins", 42);
    store.SetString("record", "{\"a\":1}");
    store.SetString("big", big);
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    // A second write to the same key must replace the first, so 43 is what reopening shows.
    store.SetInt("coins", 43);
  }
  SqlitePreferenceStore reopened(path);
  EXPECT_EQ(reopened.GetInt("coins"), 43);
  EXPECT_EQ(reopened.GetString("record"), "{\"a\":1}");
  EXPECT_EQ(reopened.GetString("big"), big);
  EXPECT_FALSE(reopened.HasKey("deleted"));
}

TEST(SqlitePreferenceStore, WriteIsVisibleToAnotherConnectionAtOnce) {
  // Nothing is buffered in the writing object: a second connection sees each write as soon as
  // the setter returns, without Flush or closing.
  TempDir dir;
  // Two stores on one path are two separate connections to the same file.
  SqlitePreferenceStore writer(dir.File("prefs.db"));
  SqlitePreferenceStore reader(dir.File("prefs.db"));
  writer.SetString("k", "v1");
  EXPECT_EQ(reader.GetString("k"), "v1");
  writer.SetInt("k", 5);
  EXPECT_EQ(reader.GetInt("k"), 5);
}

// The problems a store told, in order.
struct ToldProblems {
  std::vector<StorageProblem> told;
  void Listen(PreferenceStore& store) {
    // The listener keeps a pointer to this object, so the object must stay in place for as long as
    // the store can report a problem.
    store.SetProblemListener([this](StorageProblem problem) { told.push_back(problem); });
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Recognises set-aside files by the mark in their names and looks only at the top level of the
// directory, where these tests put the database.
std::vector<std::filesystem::path> SetAsideFiles(const TempDir& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(entry.path());
  return found;
}

// A database with a few values and enough filler for its table to span several pages.
void WriteDatabase(const std::string& path) {
  // The store closes when the function returns, so the caller can damage or copy a finished file.
  SqlitePreferenceStore store(path);
  store.SetInt("coins", 42);
  // 40 values of 900 bytes make 36000 bytes, close to nine pages of 4096.
  for (int i = 0; i < 40; ++i) store.SetString("filler" + std::to_string(i), std::string(900, 'f'));
}

TEST(SqlitePreferenceStore, UnreadableFileIsSetAsideAndANewOneBegun) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const std::string& path) { std::ofstream(path) << std::string(4096, 'x'); }},
      {"damaged pages",
       [](const std::string& path) {
         WriteDatabase(path);
         // Opening for both reading and writing keeps the existing content; an output-only stream
         // would empty the file first.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096 * 2);  // the third page: inside the table, past the header page
         file << std::string(4096, '\x5a');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    c.damage(path);
    // Taken before the store opens the file, to compare with the copy that is set aside.
    const std::string damaged = ReadFile(path);
    ToldProblems problems;
    {
      LogCapture log;
      SqlitePreferenceStore store(path);
      // The damage is met while the store opens, before anyone listens, so the problem has to be
      // held back until a listener is set.
      problems.Listen(store);
      EXPECT_TRUE(store.IsPersistent());
      // The new database starts empty: the 42 written before the damage is not carried over.
      EXPECT_FALSE(store.HasKey("coins"));
      EXPECT_TRUE(log.Contains(LogChannel::Error, "cannot be read; it is kept as"));
      store.SetInt("coins", 7);
    }
    // Told once, and only as unreadable: the replacement file can be written, so the store still
    // counts as persistent.
    EXPECT_EQ(problems.told, std::vector<StorageProblem>{StorageProblem::Unreadable});
    const std::vector<std::filesystem::path> aside = SetAsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0].string()), damaged) << "the unreadable file must be kept as it was";
    // The new file serves the next start without complaint.
    ToldProblems again;
    SqlitePreferenceStore reopened(path);
    again.Listen(reopened);
    EXPECT_EQ(reopened.GetInt("coins"), 7);
    EXPECT_TRUE(again.told.empty());
    // Still the one file from the first opening; the second start set nothing aside.
    EXPECT_EQ(SetAsideFiles(dir).size(), 1u);
  }
}

TEST(SqlitePreferenceStore, NoFolderForTheFileKeepsValuesInMemory) {
  TempDir dir;
  // A plain file stands where a folder is needed, so the path cannot be created whatever the
  // user's permissions are.
  const std::string blocker = dir.File("blocker");
  std::ofstream(blocker) << "file";
  const std::string path = blocker + "/sub/prefs.db";
  LogCapture log;
  SqlitePreferenceStore store(path);
  ToldProblems problems;
  // The constructor has already failed to open the file; a listener set afterwards must still hear
  // of it.
  problems.Listen(store);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "cannot open '" + path + "'"));
  EXPECT_EQ(problems.told, std::vector<StorageProblem>{StorageProblem::ReadOnly});
  store.SetInt("n", 3);
  store.SetString("s", "t");
  EXPECT_EQ(store.GetInt("n"), 3);
  EXPECT_EQ(store.GetString("s"), "t");
  // The values kept in memory keep their kinds apart as well.
  EXPECT_EQ(store.GetInt("s"), std::nullopt);
}

TEST(SqlitePreferenceStore, ReadOnlyMediumShowsTheValuesAndKeepsChangesInMemory) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteDatabase(path);
  const std::string stored = ReadFile(path);
  FaultVfs vfs;
  ToldProblems problems;
  {
    // Set before the store opens, so that the store meets the read-only medium from the start.
    vfs.SetMode(FaultVfs::Mode::ReadOnly);
    LogCapture log;
    SqlitePreferenceStore store(path);
    problems.Listen(store);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 42);
    EXPECT_EQ(store.GetString("filler3"), std::string(900, 'f'));
    // From here on memory and file disagree: reads must prefer the changed value and must hide the
    // deleted key, though the file still holds both old entries.
    store.SetInt("coins", 50);
    store.DeleteKey("filler3");
    EXPECT_EQ(store.GetInt("coins"), 50);
    EXPECT_FALSE(store.HasKey("filler3"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "cannot be written"));
  }
  // Two changes were made, but the problem is told only once.
  EXPECT_EQ(problems.told, std::vector<StorageProblem>{StorageProblem::ReadOnly});
  EXPECT_EQ(ReadFile(path), stored);
  EXPECT_TRUE(SetAsideFiles(dir).empty()) << "a file that reads is never set aside";
  vfs.SetMode(FaultVfs::Mode::Pass);
  // A new store sees 42 again, because the 50 lived only in the memory of the first one.
  EXPECT_EQ(SqlitePreferenceStore(path).GetInt("coins"), 42);
}

TEST(SqlitePreferenceStore, FullDeviceIsToldOnceAndABatchKeepsNothingOfItself) {
  TempDir dir;
  // Declared before the store and so destroyed after it, which keeps it in place for as long as
  // the database is open.
  FaultVfs vfs;
  SqlitePreferenceStore store(dir.File("prefs.db"));
  ToldProblems problems;
  problems.Listen(store);
  store.SetInt("coins", 10);
  store.SetString("game", "old");
  vfs.SetMode(FaultVfs::Mode::Full);
  {
    LogCapture log;
    // A single write outside any batch fails first, then a whole batch does; both count as the
    // same problem for the listener.
    store.SetInt("coins", 11);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "write of 'coins' failed"));
    PreferenceBatch batch(&store);
    store.SetString("game", "new");
    store.SetInt("coins", 20);
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(problems.told, std::vector<StorageProblem>{StorageProblem::Full});
  // Neither 11 nor 20: a write that fails on a full device is dropped, whereas a read-only store
  // would keep the change in memory.
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_EQ(store.GetString("game"), "old");
  // Room again: writes land, and nothing more is told this run.
  vfs.SetMode(FaultVfs::Mode::Pass);
  // The same store goes on without being reopened, and the failed batch must leave no open
  // transaction that would spoil this one.
  PreferenceBatch batch(&store);
  store.SetString("game", "new");
  store.SetInt("coins", 20);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(store.GetInt("coins"), 20);
  EXPECT_EQ(store.GetString("game"), "new");
  EXPECT_EQ(problems.told.size(), 1u);
}

TEST(SqlitePreferenceStore, AWriteThatFailsInsideABatchKeepsTheRestOfTheBatchOut) {
  // A value larger than the page cache is written out while the batch runs; when that write
  // meets the full disk, SQLite ends the transaction, and what follows must not commit alone.
  TempDir dir;
  FaultVfs vfs;
  SqlitePreferenceStore store(dir.File("prefs.db"));
  LogCapture log;
  PreferenceBatch batch(&store);
  vfs.SetMode(FaultVfs::Mode::Full);
  // 8 << 20 is 8388608 bytes, or 8 MiB.
  store.SetString("big", std::string(8 << 20, 'b'));
  vfs.SetMode(FaultVfs::Mode::Pass);
  // The device has room again, so this write could succeed by itself; only the earlier failure in
  // the batch keeps it out.
  store.SetInt("after", 1);
  EXPECT_FALSE(batch.Commit());
  EXPECT_FALSE(store.HasKey("big"));
  EXPECT_FALSE(store.HasKey("after"));
}

// Another program holding the database's write lock.
class LockHolder {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
  // write. If opening or locking fails, locked() stays false, and the tests assert it before
  // relying on the lock.
  explicit LockHolder(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockHolder() {
    Release();
    sqlite3_close(db_);
  }
  bool locked() const { return locked_; }
  // May be called more than once: the flag is cleared, so the destructor does nothing further
  // after an explicit release. A rollback is enough because nothing was written.
  void Release() {
    if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    locked_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

TEST(SqlitePreferenceStore, WriteBlockedTooLongIsLoggedAndDropped) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // With this second argument a write gives up while the lock is held; the store in the next test,
  // built without it, waits out a lock of 30 ms.
  SqlitePreferenceStore store(path, 20);
  store.SetInt("coins", 1);
  LockHolder other(path);
  ASSERT_TRUE(other.locked());
  {
    LogCapture log;
    // The lock is released only after this call has returned, so the write cannot succeed, however
    // long it waits.
    store.SetInt("coins", 2);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "write of 'coins' failed")) << "no error line";
    EXPECT_EQ(store.GetInt("coins"), 1);  // reads still work during the other's write lock
  }
  other.Release();
  LogCapture log;
  // The same store writes again once the lock is gone; the failed attempt must not leave it
  // unusable.
  store.SetInt("coins", 3);
  EXPECT_EQ(log.Count(LogChannel::Error), 0u);
  EXPECT_EQ(store.GetInt("coins"), 3);
}

TEST(SqlitePreferenceStore, WriteWaitsForAShortLock) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  SqlitePreferenceStore store(path);
  auto other = std::make_unique<LockHolder>(path);
  ASSERT_TRUE(other->locked());
  // The release needs a thread of its own, because the main thread is held inside SetString until
  // the lock is free.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    other->Release();
  });
  LogCapture log;
  store.SetString("k", "v");
  // Joined before `other` and the thread object are destroyed; destroying a thread that is still
  // joinable would end the program.
  release.join();
  EXPECT_EQ(log.Count(LogChannel::Error), 0u);
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST(SqlitePreferenceStore, WritesFromSeveralThreads) {
  TempDir dir;
  SqlitePreferenceStore store(dir.File("prefs.db"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run; the store is
    // shared by reference on purpose.
    threads.emplace_back([&store, t] {
      for (int i = 0; i < 25; ++i) {
        store.SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
        store.SetString("last" + std::to_string(t), std::to_string(i));
      }
    });
  }
  // All writers must be done before the values are read back.
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) EXPECT_EQ(store.GetInt("t" + std::to_string(t) + "." + std::to_string(i)), i);
    // One thread's writes keep their order, so the last of its 25 rounds, i = 24, is what remains.
    EXPECT_EQ(store.GetString("last" + std::to_string(t)), "24");
  }
}

// Sets an environment variable for the life of the object, then puts back what was there. A null
// value removes the variable, which differs from setting it to an empty text.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may no longer hold it once the
    // variable is changed.
    if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object.
  const char* name_;
  std::string old_;
  // Tells a variable that was set but empty from one that was not set at all; the destructor
  // restores the first and removes the second.
  bool hadOld_ = false;
};

TEST(DataDirectory, ResolvesInPriorityOrder) {
  struct Case {
    const char* name;
    const char* flag;
    const char* env;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // The flag and the environment variable are used as they stand, while the XDG and home folders
  // get a subfolder added. A relative XDG path is passed over: with "rel/xdg" and "/home/u" the
  // result lies under /home/u/.local/share.
  const Case cases[] = {
      {"flag wins", "/flag", "/env", "/xdg", "/home/u", "/flag"},
      {"environment next", "", "/env", "/xdg", "/home/u", "/env"},
      {"xdg data home", "", nullptr, "/xdg", "/home/u", "/xdg/solitaire"},
      {"relative xdg is ignored", "", nullptr, "rel/xdg", "/home/u", "/home/u/.local/share/solitaire"},
      {"empty env is ignored", "", "", nullptr, "/home/u", "/home/u/.local/share/solitaire"},
      {"nothing known", "", nullptr, nullptr, nullptr, "."},
  };
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three variables are set or removed for each row, so nothing from the environment of the
    // test run can change the result.
    ScopedEnv env(DataDirectory::kEnvironmentVariable, c.env);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataDirectory::Resolve(c.flag), c.expected);
  }
}

TEST(SqlitePreferenceStore, OpensInsideTheResolvedDirectoryCreatingIt) {
  TempDir dir;
  // Neither "a" nor "b" exists yet, so opening has to create both levels.
  const std::string nested = dir.File("a/b");
  {
    auto store = SqlitePreferenceStore::OpenInDataDirectory(nested);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(nested) / SqlitePreferenceStore::kFileName));
  // The directory now comes from the environment instead of the argument; finding the 1 shows that
  // both ways lead to the same file.
  ScopedEnv env(DataDirectory::kEnvironmentVariable, nested.c_str());
  EXPECT_EQ(SqlitePreferenceStore::OpenInDataDirectory()->GetInt("x"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SqlitePreferenceStoreBatch, OtherConnectionsSeeTheBatchOnlyWhenCommitted) {
  TempDir dir;
  SqlitePreferenceStore writer(dir.File("prefs.db"));
  SqlitePreferenceStore reader(dir.File("prefs.db"));
  writer.SetString("game", "old");
  PreferenceBatch batch(&writer);
  writer.SetString("game", "new");
  writer.SetInt("coins", 20);
  // The open batch does not block the reader, which still gets the last committed value.
  EXPECT_EQ(reader.GetString("game"), "old");
  EXPECT_FALSE(reader.HasKey("coins"));
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(reader.GetString("game"), "new");
  EXPECT_EQ(reader.GetInt("coins"), 20);
}

TEST(SqlitePreferenceStoreBatch, AnotherThreadsWriteWaitsAndSurvivesARollback) {
  // Without the wait the other thread's write would join the batch and be rolled back with it.
  TempDir dir;
  SqlitePreferenceStore store(dir.File("prefs.db"));
  // Declared outside the batch's scope, because joining inside it would deadlock: the thread waits
  // for the batch to end, and the batch would wait for the thread.
  std::thread other;
  {
    PreferenceBatch batch(&store);
    store.SetInt("mine", 1);
    other = std::thread([&store] { store.SetInt("theirs", 2); });
    // Gives the other thread time to reach its write while the batch is open. If it starts later,
    // the test still passes but does not exercise the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  other.join();
  // The batch ended without Commit, so its own write is undone, while the other thread's write
  // lands afterwards.
  EXPECT_FALSE(store.HasKey("mine"));
  EXPECT_EQ(store.GetInt("theirs"), 2);
}

}  // namespace
}  // namespace engine
