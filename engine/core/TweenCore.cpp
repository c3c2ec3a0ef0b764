/*
 * Turns elapsed time into a position on a looped timeline, and that position into an eased value
 * for the subclass to apply. Advance passes its per-frame checks and then hands the new position
 * to Goto, which clamps it, runs Startup once, applies the value and fires callbacks. A callback
 * may kill the tween, so killed is read again before any further work.
 */
#include "engine/core/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are floats: 60 frames of 1/60 s sum to a hair under 1 s. Positions this close
// to an end or a loop boundary count as on it.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

float TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(std::max(loops, 1));
}

float TweenCore::Eased(float t) const { return customEase ? customEase(t) : EaseValue(ease, t); }

// The life record is shared, so it can still be read after the object itself is gone.
bool TweenCore::TargetAlive() const { return !targetLife_ || targetLife_->alive; }

void TweenCore::SetTarget(const Object* target) {
  target_ = target;
  targetLife_ = target ? target->life() : nullptr;
}

void TweenCore::SetFrom(float) { Log::Warning("Tween.From(float) on a tween that does not run a float; ignored"); }
void TweenCore::SetFrom(Vec3) { Log::Warning("Tween.From(Vec3) on a tween that does not run a vector; ignored"); }
void TweenCore::SetFrom(Color) { Log::Warning("Tween.From(Color) on a tween that does not run a colour; ignored"); }

void TweenCore::EnsureStarted() {
  if (started) return;
  // Set before Startup and onStart run, so a Goto made from inside onStart does not start the
  // tween again.
  started = true;
  Startup();
  if (onStart) onStart();
}

bool TweenCore::Advance(float dt) {
  moved = false;
  if (killed) return false;
  // A completed tween kept by autoKill = false idles here until a Goto away from the end clears
  // completed.
  if (completed) return !autoKill;
  if (paused) return true;
  if (!TargetAlive()) {
    Kill(false);
    return false;
  }
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return true;
    // With delay 0.5, 0.49 elapsed and a frame of 0.02, the sum is 0.51 and 0.01 s goes to the
    // timeline.
    dt = delayElapsed - delay;  // the rest of this frame already counts
    delayElapsed = delay;
  }
  if (dt == 0 && started) return true;  // frozen time: nothing to redraw
  Goto(position + (backwards ? -dt : dt));
  if (killed) return false;
  if (completed && autoKill) {
    Kill(false);
    return false;
  }
  return true;
}

void TweenCore::Goto(float newPosition) {
  if (killed) return;
  if (!TargetAlive()) {
    Kill(false);
    return;
  }
  float full = FullDuration();
  newPosition = std::clamp(newPosition, 0.0f, full);
  // For endless loops full is infinity, so this difference is infinite too and never snaps.
  if (full - newPosition < kTimeEpsilon) newPosition = full;
  if (newPosition < kTimeEpsilon) newPosition = 0;
  EnsureStarted();
  if (killed) return;
  position = newPosition;
  ApplyPosition();
  moved = true;
  if (onUpdate) onUpdate();
  if (killed) return;
  bool atEnd = backwards ? position <= 0 : position >= full;
  if (!atEnd) {
    completed = false;
  } else if (!completed) {
    completed = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::ApplyPosition() {
  int loop = 0;
  float t = 1;
  if (duration > 0) {
    // With duration 2, position 5 gives cycles 2.5: loop 2, local 1, t 0.5. Position 4 gives
    // cycles 2 and local 0, which becomes loop 1 with local 2, so t is 1.
    float cycles = position / duration;
    float nearest = std::round(cycles);
    if (std::fabs(cycles - nearest) * duration < kTimeEpsilon) cycles = nearest;
    loop = static_cast<int>(std::floor(cycles));
    float local = (cycles - static_cast<float>(loop)) * duration;
    // A position on a loop boundary shows the end of the loop before it, not the start.
    if (loop > 0 && local <= 0) {
      loop -= 1;
      local = duration;
    }
    if (loops >= 0 && loop >= std::max(loops, 1)) {
      loop = std::max(loops, 1) - 1;
      local = duration;
    }
    t = std::clamp(local / duration, 0.0f, 1.0f);
  } else {
    loop = loops < 0 ? 0 : std::max(loops, 1) - 1;
    t = backwards ? 0.0f : 1.0f;
  }
  // Mirrored before easing, so an odd loop retraces the same curve backwards.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1 - t;
  // Negative when the position moves to an earlier loop, and then no step callback fires. A jump
  // from loop 0 to loop 2 fires two.
  int crossed = loop - lastLoop_;
  lastLoop_ = loop;
  Apply(Eased(t), loop);
  for (int i = 0; i < crossed && onStepComplete && !killed; ++i) onStepComplete();
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  // Endless loops have no end to jump to, so they stop where they are. If a callback inside Goto
  // kills the tween, onKill is already emptied and does not fire twice.
  if (complete && !completed && std::isfinite(FullDuration()) && TargetAlive()) Goto(backwards ? 0 : FullDuration());
  killed = true;
  if (onKill) {
    auto callback = std::move(onKill);
    onKill = nullptr;
    callback();
  }
}

}  // namespace engine
