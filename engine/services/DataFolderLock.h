#pragma once

#include <optional>
#include <string>

namespace engine {

// An exclusive hold on a data folder for as long as the object lives, so that two copies of
// the game never write the same records. The lock is an flock on a file in the folder: the
// kernel drops it when the process ends, however it ends, so a crash never leaves the folder
// locked.
class DataFolderLock {
 public:
  // The file taken in the folder.
  static constexpr const char* kFileName = "solitaire.lock";

  enum class Outcome {
    Held,      // this process holds the folder
    Busy,      // another process holds it
    Unlocked,  // the lock file cannot be made (a read-only folder): nothing is held
  };

  // Tries to take the folder without waiting. Busy and Unlocked come with a reason in error.
  static DataFolderLock Acquire(const std::string& folder, std::string& error);

  // Holds nothing.
  DataFolderLock() = default;

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  Outcome outcome() const { return outcome_; }

 private:
  DataFolderLock(Outcome outcome, int fd) : outcome_(outcome), fd_(fd) {}

  Outcome outcome_ = Outcome::Unlocked;
  int fd_ = -1;  // open while Held
};

}  // namespace engine
