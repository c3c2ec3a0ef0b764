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
  // Called on the posting thread after every Post, so that a loop sleeping until its next
  // event wakes for the work (null: none). It must be safe to call from any thread.
  static void SetWakeUp(std::function<void()> wakeUp);
};

}  // namespace engine
