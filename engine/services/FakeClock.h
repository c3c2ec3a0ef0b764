#pragma once

#include "engine/services/Clock.h"

namespace engine {

// A clock that only moves when told to: tests set the date and step through time.
class FakeClock : public Clock {
 public:
  FakeClock() = default;
  explicit FakeClock(const DateTime& now) : now_(now) {}

  DateTime Now() const override { return now_; }
  // Jumps to the given local time.
  void Set(const DateTime& now) { now_ = now; }
  // Moves forward (or back, with a negative count) by whole seconds.
  void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }
  // Moves forward by milliseconds, carrying into the seconds.
  void AdvanceMilliseconds(int64_t milliseconds);

 private:
  DateTime now_{};
};

}  // namespace engine
