/*
 * Checks the log through a capture object that collects lines while it is in scope: filtering by
 * channel, the global off switch, and writing from several threads at once.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(Log, CaptureSeesLinesByChannelInOrder) {
  LogCapture capture;
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  Log::Info("four");
  EXPECT_EQ(capture.Texts(LogChannel::Info), (std::vector<std::string>{"one", "four"}));
  EXPECT_EQ(capture.Texts(LogChannel::Warning), (std::vector<std::string>{"two"}));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "thr"));
  EXPECT_FALSE(capture.Contains(LogChannel::Info, "three"));
}

TEST(Log, SwitchedOffDropsEveryLine) {
  LogCapture capture;
  Log::SetEnabled(false);
  Log::Error("dropped");
  // The switch is global, so it has to be turned back on or later tests would log nothing.
  Log::SetEnabled(true);
  Log::Info("kept");
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "kept");
}

TEST(Log, LinesFromOtherThreadsAreNotLost) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) Log::Info("x");
    });
  // Joined before counting, so all 4 * 250 lines are in.
  for (auto& th : threads) th.join();
  EXPECT_EQ(capture.Count(LogChannel::Info), 1000u);
}

}  // namespace
}  // namespace engine
