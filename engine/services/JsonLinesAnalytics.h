#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/GameAnalyticsService.h"

namespace engine {

class Clock;

// The desktop game-analytics service: every record becomes one JSON line appended to a file
// in the data directory, written by a worker thread so that the frame never waits for the disk.
//
// Guarantees: a line is in the file whole or not at all (a short write is cut back off); the
// file stays below its cap: the line that would cross it first moves the file to "<path>.1"
// (replacing the older one), so at most two files' worth is ever kept. A full disk or a file
// that cannot be written logs one warning for the run and drops the records it could not keep;
// later records are tried again, so writing resumes once there is room.
class JsonLinesAnalytics : public GameAnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr uint64_t kDefaultMaxBytes = 1024 * 1024;
  // The longest a flush waits: a disk that does not answer must not hold up the game's pause.
  static constexpr std::chrono::milliseconds kMaxFlushWait{500};

  // `clock` stamps each record with the local time it was recorded at (none without one).
  explicit JsonLinesAnalytics(std::string path, uint64_t maxBytes = kDefaultMaxBytes, const Clock* clock = nullptr);
  // Writes what is still queued, however long the disk takes, then stops the worker.
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void Record(const AnalyticsRecord& record) override;
  // Waits until the worker has handled everything recorded before the call, or kMaxFlushWait
  // at most (what is left is still written, later).
  void Flush() override;

  const std::string& path() const { return path_; }
  // Records dropped because they could not be written (any thread).
  uint64_t Dropped() const;

  // The record as its line, without the line feed.
  static std::string ToJsonLine(const AnalyticsRecord& record, const std::string& time);

 private:
  void Work();
  void WriteLine(const std::string& line);
  bool RotateIfFull(size_t lineBytes);
  bool OpenFile();
  void Fail(const std::string& why);

  const std::string path_;
  const uint64_t maxBytes_;
  const Clock* clock_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> queue_;
  uint64_t queued_ = 0;   // lines ever queued
  uint64_t handled_ = 0;  // lines ever taken off the queue and dealt with
  uint64_t dropped_ = 0;
  bool stopping_ = false;

  // Worker thread only.
  int fd_ = -1;
  bool warned_ = false;
  bool broken_ = false;  // a part-written line stayed in the file

  std::thread worker_;
};

}  // namespace engine
