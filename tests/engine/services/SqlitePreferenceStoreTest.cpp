#include "engine/services/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sqlite3.h>

#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"
#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

TEST(SqlitePreferenceStore, ValuesSurviveReopening) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string big(100000, 'z');
  {
    SqlitePreferenceStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("coins", 42);
    store.SetString("record", "{\"a\":1}");
    store.SetString("big", big);
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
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
  SqlitePreferenceStore writer(dir.File("prefs.db"));
  SqlitePreferenceStore reader(dir.File("prefs.db"));
  writer.SetString("k", "v1");
  EXPECT_EQ(reader.GetString("k"), "v1");
  writer.SetInt("k", 5);
  EXPECT_EQ(reader.GetInt("k"), 5);
}

TEST(SqlitePreferenceStore, UnopenableFileFallsBackToMemoryWithAnErrorLine) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string path;
  };
  // A file that is not a database, and a path below a regular file (no folder can be made).
  const std::string garbage = dir.File("garbage.db");
  std::ofstream(garbage) << std::string(4096, 'x');
  const std::string blocker = dir.File("blocker");
  std::ofstream(blocker) << "file";
  for (const Case& c : {Case{"not a database", garbage}, Case{"missing folder", blocker + "/sub/prefs.db"}}) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    SqlitePreferenceStore store(c.path);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "cannot open '" + c.path + "'"));
    store.SetInt("n", 3);
    store.SetString("s", "t");
    EXPECT_EQ(store.GetInt("n"), 3);
    EXPECT_EQ(store.GetString("s"), "t");
    EXPECT_EQ(store.GetInt("s"), std::nullopt);
  }
}

// Another program holding the database's write lock.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockHolder() {
    Release();
    sqlite3_close(db_);
  }
  bool locked() const { return locked_; }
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
  SqlitePreferenceStore store(path, 20);
  store.SetInt("coins", 1);
  LockHolder other(path);
  ASSERT_TRUE(other.locked());
  {
    LogCapture log;
    store.SetInt("coins", 2);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "write of 'coins' failed")) << "no error line";
    EXPECT_EQ(store.GetInt("coins"), 1);  // reads still work during the other's write lock
  }
  other.Release();
  LogCapture log;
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
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    other->Release();
  });
  LogCapture log;
  store.SetString("k", "v");
  release.join();
  EXPECT_EQ(log.Count(LogChannel::Error), 0u);
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST(SqlitePreferenceStore, WritesFromSeveralThreads) {
  TempDir dir;
  SqlitePreferenceStore store(dir.File("prefs.db"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&store, t] {
      for (int i = 0; i < 25; ++i) {
        store.SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
        store.SetString("last" + std::to_string(t), std::to_string(i));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) EXPECT_EQ(store.GetInt("t" + std::to_string(t) + "." + std::to_string(i)), i);
    EXPECT_EQ(store.GetString("last" + std::to_string(t)), "24");
  }
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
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
  const char* name_;
  std::string old_;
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
    ScopedEnv env(DataDirectory::kEnvironmentVariable, c.env);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataDirectory::Resolve(c.flag), c.expected);
  }
}

TEST(SqlitePreferenceStore, OpensInsideTheResolvedDirectoryCreatingIt) {
  TempDir dir;
  const std::string nested = dir.File("a/b");
  {
    auto store = SqlitePreferenceStore::OpenInDataDirectory(nested);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("x", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(nested) / SqlitePreferenceStore::kFileName));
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
  std::thread other;
  {
    PreferenceBatch batch(&store);
    store.SetInt("mine", 1);
    other = std::thread([&store] { store.SetInt("theirs", 2); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  other.join();
  EXPECT_FALSE(store.HasKey("mine"));
  EXPECT_EQ(store.GetInt("theirs"), 2);
}

}  // namespace
}  // namespace engine
