#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

// Book-keeping of one started routine; owned by the scheduler, observed by RoutineHandle.
struct RoutineRecord {
  Routine root;                // owns the outermost coroutine frame
  Routine::Handle current;     // innermost suspended frame, resumed next
  Component* owner = nullptr;  // null for engine-owned routines
  std::shared_ptr<ObjectLife> ownerLife;
  const Time* time = nullptr;
  RoutineWait wait = RoutineWait::None;
  double until = 0;  // Seconds / RealSeconds target
  double pausedRemaining = 0;
  long frame = 0;                   // frame the wait began in
  long fixedStep = 0;               // fixed step count when the wait began
  std::function<bool()> predicate;  // Until
  bool paused = false;
  bool running = false;   // inside resume(); its frame must not be destroyed now
  bool finished = false;  // ran to its end, was stopped, or threw
};

}  // namespace engine
