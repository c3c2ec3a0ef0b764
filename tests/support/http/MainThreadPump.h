#pragma once

#include <functional>

namespace engine::testing {

// Runs the main-thread queue, as a frame does, until done() holds or maxSeconds of real time
// have passed (work of other threads takes real time to arrive). Returns whether it held.
bool PumpMainThreadUntil(const std::function<bool()>& done, double maxSeconds = 20);

}  // namespace engine::testing
