/*
 * Tests an analytics log that appends one JSON object per line to a file, moves the file aside at
 * a size cap, and counts what it could not write. A writer separate from the caller does the file
 * work, so tests call Flush or end the service before they look at the file or the counters.
 * Failures come from the system itself: a device that is full, a missing folder, a file-size limit
 * and a pipe without a reader.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/FakeClock.h"
#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

// A missing file gives no lines. A last line without its newline still counts as one, so tests
// that care about cut lines use Contents.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Has neither a value nor extra fields, and the written line then leaves them out.
AnalyticsRecord Design(const std::string& id) { return {"design", id, std::nullopt, {}}; }

TEST(JsonLinesAnalytics, EachRecordIsOneJsonLineInOrderWithItsTime) {
  TempDir dir;
  FakeClock clock({2026, 12, 25, 22, 30, 5, 0});
  const std::string path = dir.File(JsonLinesAnalytics::kFileName);
  {
    JsonLinesAnalytics analytics(path, JsonLinesAnalytics::kDefaultMaxBytes, &clock);
    analytics.Record(Design("UIGameButton:Theme"));
    analytics.Record({"design", "OpenGooglePlayAppDetail", 1.0, {}});
    analytics.Record({"progression", "1:2", 300.0, {{"status", "complete"}}});
    analytics.Flush();
    EXPECT_EQ(Lines(path).size(), 3u) << "flushed before the service ends";
  }
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  // Compared as text, so the order of the keys is checked too.
  EXPECT_EQ(lines[0], R"({"time":"2026-12-25T22:30:05","kind":"design","id":"UIGameButton:Theme"})");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], 1.0);
  // Extra fields land at the top level of the object, next to kind and id.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["status"], "complete");
}

TEST(JsonLinesAnalytics, TheLineThatWouldPassTheCapMovesTheFileAsideOnce) {
  TempDir dir;
  const std::string path = dir.File("a.jsonl");
  // The two-digit ids keep all lines equally long, which makes a cap of three lines exact.
  const std::string line = JsonLinesAnalytics::ToJsonLine(Design("event-00"), "") + "\n";
  // Room for three lines per file.
  JsonLinesAnalytics analytics(path, line.size() * 3);
  // Events 00 to 02 fill the file and 03 moves it aside. Events 03 to 05 fill the next one, and 06
  // moves that over the first, leaving 03 to 05 in ".1" and 06 and 07 in the current file.
  for (int i = 0; i < 8; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "event-%02d", i);
    analytics.Record(Design(id));
  }
  analytics.Flush();
  const std::vector<std::string> current = Lines(path);
  const std::vector<std::string> older = Lines(path + ".1");
  ASSERT_EQ(current.size(), 2u);
  ASSERT_EQ(older.size(), 3u);
  EXPECT_NE(older.front().find("event-03"), std::string::npos) << "the oldest file went at the second move";
  EXPECT_NE(current.back().find("event-07"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  // Records that went with the replaced file were written once, so they do not count as dropped.
  EXPECT_EQ(analytics.Dropped(), 0u);
}

TEST(JsonLinesAnalytics, AFullDiskWarnsOnceAndDropsTheRecords) {
  LogCapture log;
  // On Linux this device opens normally and fails each write with ENOSPC.
  JsonLinesAnalytics analytics("/dev/full");
  for (int i = 0; i < 5; ++i) analytics.Record(Design("event"));
  analytics.Flush();
  EXPECT_EQ(analytics.Dropped(), 5u);
  EXPECT_EQ(log.Texts(LogChannel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "No space left on device"));
}

TEST(JsonLinesAnalytics, AFolderThatCannotHoldTheFileDropsTheRecords) {
  TempDir dir;
  LogCapture log;
  JsonLinesAnalytics analytics(dir.File("missing/analytics.jsonl"));
  analytics.Record(Design("event"));
  analytics.Flush();
  EXPECT_EQ(analytics.Dropped(), 1u);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "cannot open it"));
}

// The file-size limit makes the kernel take only part of a line, as a disk filling up does.
TEST(JsonLinesAnalytics, APartWrittenLineIsCutBackOff) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir.File("a.jsonl");
  const std::string line = JsonLinesAnalytics::ToJsonLine(Design("event"), "") + "\n";
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write reports an error instead.
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered, so the old value can be restored without special rights.
  rlimit limited = previous;
  // With a 40-byte line the limit is 60: the first line fits, and 20 bytes of the second are taken
  // before the kernel refuses more.
  limited.rlim_cur = line.size() + line.size() / 2;  // one line and a half
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  {
    JsonLinesAnalytics analytics(path);
    analytics.Record(Design("event"));
    analytics.Record(Design("event"));
    analytics.Flush();
    EXPECT_EQ(analytics.Dropped(), 1u);
  }
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(Contents(path), line) << "only whole lines stay";
  EXPECT_EQ(log.Texts(LogChannel::Warning).size(), 1u);
}

// A disk that does not answer (here a pipe nobody reads yet) holds up the writer, never the
// game: every record returns, and so does a flush at pause, while the file cannot even be
// opened; everything arrives once it can.
TEST(JsonLinesAnalytics, RecordingAndFlushingNeverWaitForTheDisk) {
  TempDir dir;
  const std::string path = dir.File("stalled.jsonl");
  // Opening a pipe for writing blocks until someone opens it for reading, which holds the writer
  // at its open.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  constexpr int kRecords = 500;
  auto analytics = std::make_unique<JsonLinesAnalytics>(path);
  std::atomic<int> recorded{0};
  std::atomic<bool> flushed{false};
  // Runs on its own thread so that a blocked call fails the checks below instead of hanging the
  // test.
  std::thread game([&] {
    for (int i = 0; i < kRecords; ++i) {
      analytics->Record(Design("event-" + std::to_string(i)));
      ++recorded;
    }
    analytics->Flush();
    flushed = true;
  });
  // Gives the thread up to 500 x 10 ms = 5 seconds.
  for (int i = 0; i < 500 && !flushed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(recorded, kRecords) << "a record waited for the disk";
  EXPECT_TRUE(flushed) << "the flush waited for the disk";
  // The reader lets the writer's open return; ending the service writes all that is queued.
  const int reader = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  game.join();
  // Comes before the first read, so all the lines must fit in the pipe's buffer, 64 KiB by default
  // on Linux. 500 lines of about 64 bytes take some 32,000; many more records would block here.
  analytics.reset();
  std::string received;
  char buffer[4096];
  // Ends when read returns 0, which needs the write end closed; ending the service did that.
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
  ::close(reader);
  EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), kRecords);
  EXPECT_NE(received.find("event-499"), std::string::npos);
}

}  // namespace
}  // namespace engine
