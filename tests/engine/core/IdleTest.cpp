// When the scene needs no frame: the desktop loop sleeps on this, so anything that would leave
// a change unshown or a routine late matters here.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Tween.h"
#include "engine/core/Waits.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

// The answer when no frame is due at any known time: the loop may sleep until something wakes it.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Takes a function that makes routines, since each pass awaits a new one. It is held by value so
// that it lives as long as the coroutine.
Routine Forever(std::function<Routine()> wait) {
  for (;;) co_await wait();
}
Routine AwaitSeconds(float s) { co_await WaitSeconds{s}; }
Routine AwaitRealSeconds(float s) { co_await WaitSecondsRealtime{s}; }
Routine AwaitFrame() { co_await NextFrame{}; }
Routine AwaitEndOfFrame() { co_await EndOfFrame{}; }
// The engine cannot foresee when a predicate turns true, so this wait needs a frame every time.
Routine AwaitNever() {
  co_await WaitUntil{[] { return false; }};
}

// firedAt and time are references kept across the wait, so both have to outlive the routine.
Routine MarkAfter(float seconds, double& firedAt, const Time& time) {
  co_await WaitSeconds{seconds};
  firedAt = time.timeAsDouble;
}

class Idle : public ::testing::Test {
 protected:
  // One frame, after which nothing is left to draw.
  double AfterFrame() {
    // The frame comes first because freshly made nodes are waiting to be drawn, which would make
    // the answer 0 whatever else is pending.
    h.RunFrame();
    return h.engine().SecondsUntilFrameNeeded();
  }
  Harness h;
};

TEST_F(Idle, AnEmptySceneWaitsForInput) { EXPECT_EQ(AfterFrame(), kForever); }

TEST_F(Idle, PausedTweensDoNotKeepTheEngineBusy) {
  Node* icon = h.engine().CreateNode("PlayIcon");
  Tween bounce = Tween::LocalMove(icon, {0, 20, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
  EXPECT_EQ(AfterFrame(), 0);
  // Pausing takes the tween out of the active count, so even an endless loop stops asking for
  // frames until Play.
  bounce.Pause();
  EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);
  EXPECT_EQ(AfterFrame(), kForever);
  bounce.Play();
  EXPECT_EQ(AfterFrame(), 0);
}

TEST_F(Idle, RoutinesSayWhenTheyAreDue) {
  struct Case {
    const char* name;
    std::function<Routine()> routine;
    float timeScale;
    double expected;  // seconds of real time
  } cases[] = {
      {"NextFrame", [] { return Forever(AwaitFrame); }, 1, 0},
      {"EndOfFrame", [] { return Forever(AwaitEndOfFrame); }, 1, 0},
      {"Predicate", AwaitNever, 1, 0},
      {"GameSeconds", [] { return AwaitSeconds(2); }, 1, 2},
      {"GameSecondsAtHalfSpeed", [] { return AwaitSeconds(2); }, 0.5f, 4},
      {"GameSecondsFrozen", [] { return AwaitSeconds(2); }, 0, kForever},
      {"RealSecondsFrozen", [] { return AwaitRealSeconds(1.5f); }, 0, 1.5},
  };
  for (const Case& c : cases) {
    // A fresh engine per case keeps one case's routine and time scale out of the next.
    Engine engine;
    // Without this, pending drawing could answer 0 and hide when the routine is due.
    engine.ClearDirty();
    engine.time().timeScale = c.timeScale;
    engine.StartRoutine(c.routine());
    const double due = engine.SecondsUntilFrameNeeded();
    // Infinity needs an exact comparison: infinity minus infinity is NaN, which fits no tolerance.
    // The finite cases divide by the time scale, as in 2 s / 0.5 = 4 s; real-time waits ignore it.
    if (std::isinf(c.expected)) {
      EXPECT_EQ(due, kForever) << c.name;
    } else {
      EXPECT_NEAR(due, c.expected, 1e-6) << c.name;
    }
  }
}

TEST_F(Idle, PausedRoutineWaitsForNothing) {
  RoutineHandle wait = h.engine().StartRoutine(AwaitSeconds(2));
  wait.Pause();
  EXPECT_EQ(AfterFrame(), kForever);
  wait.Resume();
  // Just the frame run here counts against the 2 s; the one run while paused does not.
  EXPECT_NEAR(AfterFrame(), 2 - Harness::kFrameTime, 1e-4);
}

// The loop sleeps the time it is told, hands it over as idle time and runs one frame: the
// routine fires in that frame, not a stall-clamped third of a second at a time.
TEST_F(Idle, TimedRoutineFiresOnTimeAfterAnIdleSleep) {
  double firedAt = -1;
  h.engine().StartRoutine(MarkAfter(5, firedAt, h.time()));
  const double sleep = AfterFrame();
  // The sleep has to exceed the stall clamp, or the test would not show that idle time gets around
  // it.
  ASSERT_GT(sleep, h.time().maximumDeltaTime);
  h.engine().SkipIdleTime(sleep / 2);
  h.RunFrame();
  EXPECT_EQ(firedAt, -1);
  // The two skips and the frames before them bring the clock to 5 s; the last frame adds its own
  // 1/60 s and fires the routine.
  h.engine().SkipIdleTime(h.engine().SecondsUntilFrameNeeded());
  h.RunFrame();
  EXPECT_NEAR(firedAt, 5 + Harness::kFrameTime, 1e-4);
  EXPECT_EQ(h.engine().SecondsUntilFrameNeeded(), kForever);
}

TEST_F(Idle, IdleTimeIsNotAFrame) {
  const long frames = h.time().frameCount;
  h.engine().time().timeScale = 0.5f;
  h.engine().SkipIdleTime(4);
  EXPECT_EQ(h.time().frameCount, frames);
  EXPECT_NEAR(h.time().timeAsDouble, 2, 1e-9);
  EXPECT_NEAR(h.time().realtimeAsDouble, 4, 1e-9);
  // Negative and infinite amounts are ignored. Infinity matters because SecondsUntilFrameNeeded
  // can return it, and adding it would ruin the clock.
  h.engine().SkipIdleTime(-1);
  h.engine().SkipIdleTime(std::numeric_limits<double>::infinity());
  EXPECT_NEAR(h.time().realtimeAsDouble, 4, 1e-9);
}

TEST_F(Idle, WorkPostedFromAnotherThreadWakesTheLoop) {
  std::atomic<int> wakes = 0;
  MainThreadQueue::SetWakeUp([&] { ++wakes; });
  EXPECT_EQ(AfterFrame(), kForever);
  bool ran = false;
  MainThreadQueue::Post([&] { ran = true; });
  // The wake-up is called from within Post, before a frame has run.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(h.engine().SecondsUntilFrameNeeded(), 0);
  EXPECT_EQ(AfterFrame(), kForever);
  EXPECT_TRUE(ran);
  // The hook is global and refers to the local counter, so it has to be cleared before the counter
  // goes away.
  MainThreadQueue::SetWakeUp(nullptr);
}

TEST_F(Idle, EndOfFramePassesRunEveryFrameWithoutKeepingItBusy) {
  std::vector<std::string> order;
  const int pass = h.engine().AddEndOfFramePass([&] { order.push_back("pass"); });
  h.engine().StartRoutine(Forever([&] {
    order.push_back("routine");
    return AwaitEndOfFrame();
  }));
  // Starting the routine already ran it to its first wait and recorded an entry, which is dropped
  // here.
  order.clear();
  h.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"pass", "routine"}));
  // With the routine stopped just the pass remains, and a pass alone asks for no frames.
  h.engine().routines().StopAll();
  EXPECT_EQ(AfterFrame(), kForever);
  h.engine().RemoveEndOfFramePass(pass);
  order.clear();
  h.RunFrame();
  EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace engine::testing
