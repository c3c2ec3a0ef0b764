#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Sequence;

enum class LoopType {
  Restart,      // every loop runs start -> end
  Yoyo,         // odd loops run end -> start
  Incremental,  // every loop continues from where the last ended
};

// The timeline every tween and sequence shares: delay, duration, loops, easing, direction,
// callbacks and state. Subclasses capture their start values in Startup and apply an eased
// progress in Apply. Owned by the engine's TweenRunner (or by a sequence); reached through
// Tween handles.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- settings ---
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> customEase;  // used instead of ease when set
  bool ignoreTimeScale = false;            // advance on unscaled time
  bool autoKill = true;                    // removed when complete
  bool relative = false;                   // the end value is an offset from the start value
  std::string id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  bool started = false;  // delay over and Startup done
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool backwards = false;
  bool inSequence = false;  // driven by a sequence, not by the runner
  float delayElapsed = 0;
  float position = 0;  // seconds into the loops, 0 .. FullDuration()
  bool moved = false;  // applied a value during the last Advance (the scene is dirty)

  // Duration times loops (infinity for endless loops).
  float FullDuration() const;
  // Moves the timeline by dt (negative when playing backwards), applying values and firing
  // callbacks. Returns false once the tween is killed or, with autoKill, complete.
  bool Advance(float dt);
  // Puts the timeline at a position (clamped), starting it if needed and applying values.
  // Fires onComplete when it lands on the end in the play direction.
  void Goto(float newPosition);
  // Stops the tween; with complete it first jumps to its end and fires onComplete.
  void Kill(bool complete);
  // Whether the object the tween drives still exists (tweens with no target always do).
  bool TargetAlive() const;
  const Object* target() const { return target_; }
  // The object tweens are killed by; a destroyed target kills the tween silently.
  void SetTarget(const Object* target);

  // The eased progress of a loop-local t.
  float Eased(float t) const;

  // An explicit start value instead of the one captured at start; tweens of another value
  // type log a warning and ignore it.
  virtual void SetFrom(float value);
  virtual void SetFrom(Vec3 value);
  virtual void SetFrom(Color value);

 protected:
  // First play: capture start values.
  virtual void Startup() {}
  // Apply eased progress (0..1, beyond for overshooting eases) of loop number loopIndex.
  virtual void Apply(float eased, int loopIndex) = 0;

 private:
  friend class Sequence;
  void EnsureStarted();
  void ApplyPosition();

  const Object* target_ = nullptr;
  std::shared_ptr<ObjectLife> targetLife_;
  int lastLoop_ = 0;
};

}  // namespace engine
