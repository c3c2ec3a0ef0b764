#pragma once

namespace engine {

// Frame timing of one engine, advanced at the start of every frame. Game code reads frame
// time from here and never from the system clock.
class Time {
 public:
  float deltaTime = 0;             // scaled seconds of this frame
  float unscaledDeltaTime = 0;     // seconds of this frame before timeScale
  float smoothDeltaTime = 0;       // deltaTime low-pass filtered over recent frames
  float time = 0;                  // game time: sum of scaled deltaTime
  double timeAsDouble = 0;         // game time without float rounding (waits compare against this)
  float realtimeSinceStartup = 0;  // sum of unscaled frame times
  double realtimeAsDouble = 0;
  float fixedDeltaTime = 0.02f;          // step of FixedUpdate
  float fixedTime = 0;                   // game time of the last fixed step
  float timeScale = 1;                   // 0 freezes game time (routines on game time, tweens, fixed steps)
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a stall) counts as this long
  long frameCount = 0;                   // frames run so far; the first frame is 1
  long fixedStepCount = 0;               // fixed steps run so far

  // The time of the current engine (Engine::Current()); a zeroed Time when there is none.
  static const Time& Current();
};

}  // namespace engine
