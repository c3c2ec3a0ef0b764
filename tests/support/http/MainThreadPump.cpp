/*
 * Lets a test wait for work that other threads post to the main-thread queue.
 */
#include "tests/support/http/MainThreadPump.h"

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace engine::testing {

bool PumpMainThreadUntil(const std::function<bool()>& done, double maxSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    // Draining comes before both checks, so even a zero limit runs the queue once.
    MainThreadQueue::Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace engine::testing
