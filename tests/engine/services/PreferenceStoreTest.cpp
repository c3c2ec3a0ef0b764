/*
 * Runs one set of checks against two preference stores, one in memory and one on a SQLite file,
 * through the interface they share. The fixture builds its store from the factory passed as the
 * test parameter, so a test body never learns which kind it holds. The checks cover values and
 * their kinds, missing keys, exact key matching, and batches, whose writes are kept or undone
 * together. The instantiation at the end supplies the factories and turns their names into test
 * names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

// The same contract holds for the in-memory store and the desktop store.
struct StoreFactory {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores, as googletest demands.
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempDir&)> make;
};

// googletest builds a new fixture for each test, so no values carry over. dir_ is declared before
// store_ and therefore destroyed after it: the store closes its database before the directory is
// removed.
class PreferenceStoreContract : public ::testing::TestWithParam<StoreFactory> {
 protected:
  void SetUp() override { store_ = GetParam().make(dir_); }
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceStoreContract, RoundTripsIntegersAndStrings) {
  store_->SetInt("coins", 1250);
  store_->SetInt("negative", -7);
  store_->SetString("record", R"({"a":1,"b":"x y"})");
  store_->SetString("empty", "");
  // A two-byte and a three-byte UTF-8 character, which must come back byte for byte.
  store_->SetString("unicode", "caf\xc3\xa9 \xe4\xb8\xad");
  EXPECT_EQ(store_->GetInt("coins"), 1250);
  EXPECT_EQ(store_->GetInt("negative"), -7);
  EXPECT_EQ(store_->GetString("record"), R"({"a":1,"b":"x y"})");
  EXPECT_EQ(store_->GetString("empty"), "");  // present and empty, not absent
  EXPECT_TRUE(store_->HasKey("empty"));
  EXPECT_EQ(store_->GetString("unicode"), "caf\xc3\xa9 \xe4\xb8\xad");
}

TEST_P(PreferenceStoreContract, KindsAreKeptApart) {
  store_->SetInt("n", 7);
  store_->SetString("s", "7");
  // The getter of the other kind reports the key as absent; it does not convert, so "7" is not
  // read as 7.
  EXPECT_EQ(store_->GetString("n"), std::nullopt);
  EXPECT_EQ(store_->GetInt("s"), std::nullopt);

  // Overwriting with the other kind replaces the value and its kind.
  store_->SetString("n", "seven");
  EXPECT_EQ(store_->GetInt("n"), std::nullopt);
  EXPECT_EQ(store_->GetString("n"), "seven");
  store_->SetInt("s", 8);
  EXPECT_EQ(store_->GetString("s"), std::nullopt);
  EXPECT_EQ(store_->GetInt("s"), 8);
}

TEST_P(PreferenceStoreContract, AbsentAndDeletedKeys) {
  EXPECT_FALSE(store_->HasKey("missing"));
  EXPECT_EQ(store_->GetInt("missing"), std::nullopt);
  EXPECT_EQ(store_->GetString("missing"), std::nullopt);
  store_->SetInt("a", 1);
  store_->SetInt("b", 2);
  store_->DeleteKey("a");
  // Deleting a key that was never set must change nothing else.
  store_->DeleteKey("never-there");
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("b"), 2);
}

TEST_P(PreferenceStoreContract, KeysAreExactAndCaseSensitive) {
  store_->SetInt("Key", 1);
  store_->SetInt("key", 2);
  store_->SetInt("key ", 3);
  EXPECT_EQ(store_->GetInt("Key"), 1);
  EXPECT_EQ(store_->GetInt("key"), 2);
  EXPECT_EQ(store_->GetInt("key "), 3);
}

TEST_P(PreferenceStoreContract, BatchLandsWholeAndReadsSeeItsWrites) {
  store_->SetInt("coins", 10);
  store_->SetString("game", "old");
  {
    // The writes below still go through the store; the batch object only marks where they begin
    // and decides how they end.
    PreferenceBatch batch(store_.get());
    store_->DeleteKey("game");
    EXPECT_FALSE(store_->HasKey("game"));
    store_->SetString("game", "new");
    store_->SetInt("coins", 20);
    EXPECT_EQ(store_->GetString("game"), "new");
    EXPECT_EQ(store_->GetInt("coins"), 20);
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_FALSE(store_->InBatch());
  EXPECT_EQ(store_->GetString("game"), "new");
  EXPECT_EQ(store_->GetInt("coins"), 20);
}

// How a batch ends, nested or not; `kept` is whether its writes are there afterwards.
TEST_P(PreferenceStoreContract, BatchEndsAllOrNothing) {
  struct Case {
    const char* name;
    bool innerCommits;
    bool outerCommits;
    bool kept;
  };
  // The writes survive only if both levels commit. With the inner batch abandoned, the outer
  // Commit is still called but returns false, and coins goes back from 20 to 10.
  const Case cases[] = {
      {"both commit", true, true, true},
      {"inner abandoned", false, true, false},
      {"outer abandoned", true, false, false},
      {"both abandoned", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same values, since a kept batch leaves coins at 20, "added"
    // present and "game" deleted.
    store_->SetInt("coins", 10);
    store_->SetString("game", "old");
    store_->DeleteKey("added");
    LogCapture log;
    // Stays false when the outer batch is never committed, which matches `kept` in those cases.
    bool outerKept = false;
    {
      PreferenceBatch outer(store_.get());
      store_->SetString("game", "new");
      {
        PreferenceBatch inner(store_.get());
        store_->SetInt("coins", 20);
        store_->SetInt("added", 1);
        if (c.innerCommits) inner.Commit();
      }
      // This delete comes after the inner batch has ended, yet an abandoned inner batch must undo
      // it too, so "game" reads "old" again.
      store_->DeleteKey("game");
      if (c.outerCommits) outerKept = outer.Commit();
    }
    EXPECT_FALSE(store_->InBatch());
    EXPECT_EQ(outerKept, c.kept);
    EXPECT_EQ(store_->GetInt("coins"), c.kept ? 20 : 10);
    EXPECT_EQ(store_->HasKey("added"), c.kept);
    EXPECT_EQ(store_->GetString("game"), c.kept ? std::nullopt : std::optional<std::string>("old"));
  }
}

TEST_P(PreferenceStoreContract, BatchOnNoStoreAndUnmatchedEndsAreHarmless) {
  PreferenceBatch none(nullptr);
  EXPECT_FALSE(none.Commit());
  LogCapture log;
  EXPECT_FALSE(store_->CommitBatch());
  store_->RollbackBatch();
  // One error for the commit and one for the rollback, neither of which had an open batch.
  EXPECT_EQ(log.Count(LogChannel::Error), 2u);
  store_->SetInt("n", 1);
  EXPECT_EQ(store_->GetInt("n"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(StoreFactory{"Memory", [](const TempDir&) { return std::make_unique<MemoryPreferenceStore>(); }},
                      StoreFactory{"Sqlite",
                                   [](const TempDir& dir) -> std::unique_ptr<PreferenceStore> {
                                     // The file lies in the fixture's own directory, so each test
                                     // opens a new database.
                                     return std::make_unique<SqlitePreferenceStore>(dir.File("prefs.db"));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
