#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The only way another thread hands work to the game: Post from any thread; the engine
// drains the queue at the start of each frame on the main thread, in posting order.
class MainThreadQueue {
 public:
  // Thread-safe.
  static void Post(std::function<void()> work);
  // Runs everything posted before the call; work posted while draining waits for the next
  // drain. Returns how many ran. Main thread only.
  static size_t Drain();
  // Number of items waiting.
  static size_t Pending();
  // Drops everything waiting (a test harness ending its scene).
  static void Clear();
};

}  // namespace engine
