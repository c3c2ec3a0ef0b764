/*
 * Callers turn each record into text on their own thread and queue it, and one worker takes the
 * queue in batches and appends the lines to the file. The mutex guards the queue, the counters and
 * the stop flag, while the descriptor and the failure flags are the worker's until it is joined.
 * Flush compares two running counters, and the destructor lets the worker empty the queue before
 * it closes the file.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"

namespace engine {

namespace {

std::string TimeText(const Clock* clock) {
  if (!clock) return "";
  const DateTime t = clock->Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

// worker_ is the last member declared, so everything Work uses is already constructed when the
// thread starts. A member declared after it would break that.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, uint64_t maxBytes, const Clock* clock)
    : path_(std::move(path)), maxBytes_(maxBytes), clock_(clock), worker_([this] { Work(); }) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
  if (fd_ >= 0) ::close(fd_);
}

std::string JsonLinesAnalytics::ToJsonLine(const AnalyticsRecord& record, const std::string& time) {
  nlohmann::ordered_json line;
  if (!time.empty()) line["time"] = time;
  line["kind"] = record.kind;
  line["id"] = record.id;
  if (record.value) line["value"] = *record.value;
  // Set by name, so a field called "kind" or "id" replaces the member written above instead of
  // adding a second one.
  for (const auto& [name, text] : record.fields) line[name] = text;
  // Identifiers are the game's own texts, but a stray byte must not make the line unreadable.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::Record(const AnalyticsRecord& record) {
  std::string line = ToJsonLine(record, TimeText(clock_)) + '\n';
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(line));
    ++queued_;
  }
  wake_.notify_one();
}

void JsonLinesAnalytics::Flush() {
  std::unique_lock lock(mutex_);
  // Records queued during the wait do not prolong it: with 7 queued and 4 handled it waits for 7,
  // even if an eighth arrives meanwhile.
  const uint64_t target = queued_;
  idle_.wait_for(lock, kMaxFlushWait, [&] { return handled_ >= target; });
}

uint64_t JsonLinesAnalytics::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void JsonLinesAnalytics::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything is written
    std::deque<std::string> batch;
    batch.swap(queue_);
    // WriteLine locks mutex_ itself to count a drop, so holding it here would deadlock; Record
    // would also have to wait for the disk.
    lock.unlock();
    for (const std::string& line : batch) WriteLine(line);
    lock.lock();
    // Dropped lines count as handled too, otherwise a Flush after a failed write would wait out
    // its whole limit.
    handled_ += batch.size();
    idle_.notify_all();
  }
}

bool JsonLinesAnalytics::OpenFile() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("cannot open it: " + std::string(std::strerror(errno)));
  return fd_ >= 0;
}

// The line that would take the file past its cap moves it aside first.
bool JsonLinesAnalytics::RotateIfFull(size_t lineBytes) {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return true;
  const auto size = static_cast<uint64_t>(info.st_size);
  // With a cap of 100 and 80 bytes in the file, a line of 20 still fits and one of 21 moves the
  // file. An empty file is never moved, since WriteLine has already refused a line larger than the
  // cap.
  if (size == 0 || size + lineBytes <= maxBytes_) return true;
  ::close(fd_);
  fd_ = -1;
  const std::string older = path_ + ".1";
  if (std::rename(path_.c_str(), older.c_str()) != 0) {
    Fail("cannot move it to " + older + ": " + std::strerror(errno));
    return false;
  }
  return OpenFile();
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
  auto drop = [&] {
    std::lock_guard lock(mutex_);
    ++dropped_;
  };
  if (line.size() > maxBytes_) {
    Fail("a record of " + std::to_string(line.size()) + " bytes is larger than the file may grow");
    return drop();
  }
  if (broken_ || !OpenFile() || !RotateIfFull(line.size())) return drop();
  struct stat info {};
  const off_t start = ::fstat(fd_, &info) == 0 ? info.st_size : -1;
  size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Kept now because the ftruncate below may overwrite errno. A write that takes 0 bytes sets
      // no errno and is reported as a full disk.
      const int error = n < 0 ? errno : ENOSPC;
      // Cut a part-written line back off, so the file only ever holds whole lines.
      if (written > 0 && (start < 0 || ::ftruncate(fd_, start) != 0)) {
        // Anything appended now would follow the broken line: stop writing for this run.
        Fail("a part-written line could not be cut off: " + std::string(std::strerror(errno)));
        broken_ = true;
      }
      Fail(std::strerror(error));
      return drop();
    }
    written += static_cast<size_t>(n);
  }
}

void JsonLinesAnalytics::Fail(const std::string& why) {
  if (warned_) return;
  warned_ = true;
  Log::Warning("Analytics: cannot write " + path_ + " (" + why + "); events that cannot be kept are dropped");
}

}  // namespace engine
