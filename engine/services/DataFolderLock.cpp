#include "engine/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

DataFolderLock DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // flock works on a descriptor opened for reading too, so a lock file left in a folder that
  // has since turned read-only still guards it.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot make the lock file " + path + ": " + std::strerror(errno);
    return DataFolderLock(Outcome::Unlocked, -1);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) {
      error = "another copy of the game is using the data folder " + folder;
      return DataFolderLock(Outcome::Busy, -1);
    }
    error = "cannot lock " + path + ": " + std::strerror(reason);
    return DataFolderLock(Outcome::Unlocked, -1);
  }
  error.clear();
  return DataFolderLock(Outcome::Held, fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : outcome_(other.outcome_), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    outcome_ = other.outcome_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

}  // namespace engine
