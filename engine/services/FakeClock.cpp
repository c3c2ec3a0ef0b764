/*
 * Steps a test's clock by milliseconds, carrying whole seconds into the date.
 */
#include "engine/services/FakeClock.h"

namespace engine {

void FakeClock::AdvanceMilliseconds(int64_t milliseconds) {
  int64_t total = now_.millisecond + milliseconds;
  int64_t carry = total / 1000;
  int64_t rest = total % 1000;
  // From 200, a step of -500 totals -300: rest 700, carry -1.
  if (rest < 0) {
    rest += 1000;
    carry -= 1;
  }
  now_ = now_.AddSeconds(carry);
  now_.millisecond = static_cast<int>(rest);
}

}  // namespace engine
