#include "engine/services/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;

// Each Acquire opens the lock file afresh, and flock conflicts between open files even within
// one process, so two attempts here stand for two copies of the game.
TEST(DataFolderLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  std::string error;
  {
    DataFolderLock first = DataFolderLock::Acquire(dir.Path().string(), error);
    ASSERT_EQ(first.outcome(), Outcome::Held) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.File(DataFolderLock::kFileName)));

    DataFolderLock second = DataFolderLock::Acquire(dir.Path().string(), error);
    EXPECT_EQ(second.outcome(), Outcome::Busy);
    EXPECT_EQ(error, "another copy of the game is using the data folder " + dir.Path().string());

    // Moving the hold keeps it: the folder stays taken.
    DataFolderLock moved = std::move(first);
    EXPECT_EQ(DataFolderLock::Acquire(dir.Path().string(), error).outcome(), Outcome::Busy);
  }
  EXPECT_EQ(DataFolderLock::Acquire(dir.Path().string(), error).outcome(), Outcome::Held) << error;
}

TEST(DataFolderLock, FolderWithoutRoomForTheFileHoldsNothing) {
  TempDir dir;
  std::string error;
  DataFolderLock lock = DataFolderLock::Acquire(dir.File("not-made"), error);
  EXPECT_EQ(lock.outcome(), Outcome::Unlocked);
  EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
