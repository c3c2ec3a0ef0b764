/*
 * Tests of coroutine routines run by the engine: when a suspended routine resumes, who ends it,
 * and when its frame is freed. Tests start routines through a component, advance simulated time
 * with the Harness at 60 frames per second, and compare flags, counters or event lists. Routines
 * write their results through references and pointers, so those targets must live as long as the
 * routine can still run. HoldGuard makes frame destruction countable, which is how the lifetime
 * tests see that memory is released.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

// Owns routines written as members, the way game components write them.
class Steps : public Component {
 public:
  // Null keeps Update and LateUpdate silent; a test that wants them interleaved with routine
  // output points this at its own list.
  std::vector<std::string>* log = nullptr;
  long resumedFrame = -1;
  float resumedTime = -1;
  bool done = false;

  Routine WaitThenMark(float seconds) {
    co_await WaitSeconds{seconds};
    resumedFrame = engine()->time().frameCount;
    resumedTime = engine()->time().time;
    done = true;
  }
  // The coroutine frame stores the reference, not the number, so the caller's counter must outlive
  // the last resumption.
  Routine Ticks(int count, int& ticks) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame{};
      ++ticks;
    }
  }
  Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-begin");
    co_await NextFrame{};
    out.push_back("inner-end");
  }
  Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-begin");
    // Runs Inner to its end before going on; Outer has no suspension of its own, so the frames it
    // takes are the ones spent inside Inner.
    co_await Inner(out);
    out.push_back("outer-after");
    co_await Inner(out);
    out.push_back("outer-end");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  }
  Routine Forever(int& ticks) {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }

 protected:
  void Update() override {
    if (log) log->push_back("Update");
  }
  void LateUpdate() override {
    if (log) log->push_back("LateUpdate");
  }
};

// Counts destructions of the locals of a coroutine frame.
struct Guard {
  int* count;
  explicit Guard(int* c) : count(c) {}
  // No copies, so one coroutine frame adds exactly one to the count.
  Guard(const Guard&) = delete;
  ~Guard() { ++*count; }
};

// Never returns, so the guard can only be destroyed together with the suspended frame. The count
// therefore equals the number of freed frames.
Routine HoldGuard(int* destroyed) {
  Guard guard(destroyed);
  for (;;) co_await NextFrame{};
}

class RoutineTest : public ::testing::Test {
 protected:
  // Must stay declared before steps, whose initialiser already uses the engine.
  Harness h;
  Steps* steps = h.engine().CreateNode("Steps")->AddComponent<Steps>();
};

TEST_F(RoutineTest, WaitOfOneSecondResumesOnTheFrameGameTimeReachesIt) {
  steps->StartRoutine(steps->WaitThenMark(1.0f));
  // At 60 frames per second, 59 frames give 0.983 s, just short of the wait; frame 60 reaches 1 s.
  h.RunFrames(59);
  EXPECT_FALSE(steps->done) << "one frame early at t=" << h.time().time;
  h.RunFrame();
  EXPECT_TRUE(steps->done);
  EXPECT_EQ(steps->resumedFrame, 60);
  EXPECT_NEAR(steps->resumedTime, 1.0f, 1e-4);
}

TEST_F(RoutineTest, BrokenWaitLengthsCountAsZeroAndResumeNextFrame) {
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Cleared for each length, or the first success would hide a failure of the later ones.
    steps->done = false;
    steps->StartRoutine(steps->WaitThenMark(bad));
    h.RunFrame();
    EXPECT_TRUE(steps->done) << bad;
  }
  // One matching warning satisfies this check; it does not prove that all three lengths were
  // reported.
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "waiting 0 s instead"));
}

TEST_F(RoutineTest, WaitsFollowGameTimeButRealtimeWaitsDoNot) {
  struct Case {
    float timeScale;
    int framesFor1s;  // frames until a 1 s game-time wait resumes
  };
  // Game time advances timeScale / 60 per frame, so 1 s takes 60 / timeScale frames: 30 at double
  // speed, 120 at half speed. A fresh Harness per case starts the clock anew.
  for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
    Harness local;
    auto* s = local.engine().CreateNode("S")->AddComponent<Steps>();
    local.engine().time().timeScale = c.timeScale;
    s->StartRoutine(s->WaitThenMark(1.0f));
    local.RunFrames(c.framesFor1s - 1);
    EXPECT_FALSE(s->done) << c.timeScale;
    local.RunFrame();
    EXPECT_TRUE(s->done) << c.timeScale;
  }
  // With game time frozen, 30 frames still pass 0.5 s of real time, so the routine resumes
  // although time stays at 0.
  h.engine().time().timeScale = 0;
  bool real = false;
  struct RealWaiter : Component {
    Routine Run(bool& flag) {
      co_await WaitSecondsRealtime{0.5f};
      flag = true;
    }
  };
  auto* w = h.engine().CreateNode("W")->AddComponent<RealWaiter>();
  w->StartRoutine(w->Run(real));
  h.RunFrames(30);
  EXPECT_TRUE(real);
  EXPECT_EQ(h.time().time, 0.0f);
}

TEST_F(RoutineTest, RoutineStartsAtOnceAndNextFrameResumesAfterUpdate) {
  std::vector<std::string> out;
  steps->log = &out;
  struct Probe : Component {
    Routine Run(std::vector<std::string>& o) {
      o.push_back("start");
      co_await NextFrame{};
      o.push_back("frame");
      co_await EndOfFrame{};
      o.push_back("end-of-frame");
    }
  };
  auto* probe = h.engine().CreateNode("P")->AddComponent<Probe>();
  probe->StartRoutine(probe->Run(out));
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
  h.RunFrame();
  // Steps logs into the same list, which fixes the order within a frame: Update, NextFrame
  // routines, LateUpdate, EndOfFrame routines.
  EXPECT_EQ(out, (std::vector<std::string>{"start", "Update", "frame", "LateUpdate", "end-of-frame"}));
}

TEST_F(RoutineTest, FixedStepWaitsForTheNextFixedStep) {
  struct Fixed : Component {
    std::vector<long> steps;
    Routine Run() {
      for (int i = 0; i < 3; ++i) {
        co_await FixedStep{};
        steps.push_back(engine()->time().fixedStepCount);
      }
    }
  };
  auto* f = h.engine().CreateNode("F")->AddComponent<Fixed>();
  f->StartRoutine(f->Run());
  h.RunFrame();  // 0.0167 s: no step yet
  // No step after 0.0167 s and three by 0.0667 s means the fixed step lies between 0.0167 and
  // 0.0222 s.
  EXPECT_TRUE(f->steps.empty());
  h.RunFrames(3);  // 0.0667 s: three steps
  EXPECT_EQ(f->steps, (std::vector<long>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitUntilContinuesAtOnceWhenTrueElseOnTheFrameItHolds) {
  bool flag = false;
  int stage = 0;
  struct Waiter : Component {
    Routine Run(bool& f, int& s) {
      // Already true, so the routine does not suspend and stage is 1 before StartRoutine returns.
      co_await WaitUntil{[] { return true; }};
      s = 1;
      co_await WaitUntil{[&f] { return f; }};
      s = 2;
      // The flag is still true here, so this wait does suspend; stage 3 needs the test to clear
      // the flag again.
      co_await WaitWhile{[&f] { return f; }};
      s = 3;
    }
  };
  auto* w = h.engine().CreateNode("W")->AddComponent<Waiter>();
  w->StartRoutine(w->Run(flag, stage));
  EXPECT_EQ(stage, 1);
  h.RunFrames(3);
  EXPECT_EQ(stage, 1);
  flag = true;
  h.RunFrame();
  EXPECT_EQ(stage, 2);
  flag = false;
  h.RunFrame();
  EXPECT_EQ(stage, 3);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<std::string> out;
  RoutineHandle handle = steps->StartRoutine(steps->Outer(out));
  EXPECT_EQ(out, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  h.RunFrame();
  // A single frame finishes the first Inner, returns to Outer and enters the second Inner up to
  // its suspension. Returning to the awaiting routine costs no extra frame.
  EXPECT_EQ(out, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-after", "inner-begin"}));
  EXPECT_TRUE(handle.IsRunning());
  h.RunFrame();
  EXPECT_EQ(out.back(), "outer-end");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StopAndStopAllEndRoutinesAndFreeTheirFrames) {
  int destroyed = 0;
  RoutineHandle a = steps->StartRoutine(HoldGuard(&destroyed));
  RoutineHandle b = steps->StartRoutine(HoldGuard(&destroyed));
  RoutineHandle c = steps->StartRoutine(HoldGuard(&destroyed));
  h.RunFrames(2);
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  // Checked without running a frame: stopping a suspended routine from outside frees it at once.
  EXPECT_EQ(destroyed, 1);
  steps->StopAllRoutines();
  EXPECT_EQ(destroyed, 3);
  EXPECT_FALSE(b.IsRunning());
  EXPECT_FALSE(c.IsRunning());
  h.RunFrame();
  EXPECT_EQ(h.engine().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingItselfEndsAtItsNextSuspension) {
  struct SelfStop : Component {
    RoutineHandle self;
    int after = 0;
    Routine Run() {
      // Needed before the Stop: self is only assigned once StartRoutine returns, which happens at
      // this first suspension.
      co_await NextFrame{};
      self.Stop();
      ++after;  // still runs: the frame is only freed once it suspends
      co_await NextFrame{};
      ++after;
    }
  };
  auto* s = h.engine().CreateNode("S")->AddComponent<SelfStop>();
  s->self = s->StartRoutine(s->Run());
  h.RunFrames(3);
  EXPECT_EQ(s->after, 1);
  EXPECT_FALSE(s->self.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  int destroyed = 0;
  int ticks = 0;
  RoutineHandle held = steps->StartRoutine(HoldGuard(&destroyed));
  RoutineHandle ticking = steps->StartRoutine(steps->Forever(ticks));
  h.RunFrames(2);
  EXPECT_EQ(ticks, 2);
  steps->node()->SetActive(false);
  // Deactivation frees the frame immediately, whereas the Destroy case below is checked after one
  // more frame.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ticking.IsRunning());
  steps->node()->SetActive(true);
  h.RunFrames(2);
  EXPECT_EQ(ticks, 2);  // not restarted by reactivation

  auto* other = h.engine().CreateNode("Other")->AddComponent<Steps>();
  RoutineHandle last = other->StartRoutine(HoldGuard(&destroyed));
  other->node()->Destroy();
  h.RunFrame();
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(last.IsRunning());
}

TEST_F(RoutineTest, PauseFreezesTheRemainingWait) {
  // 0.5 s is 30 frames. 15 pass before the pause, the 60 paused ones do not count, and the
  // remaining 15 end the wait on the last of them.
  RoutineHandle handle = steps->StartRoutine(steps->WaitThenMark(0.5f));
  h.RunFrames(15);  // 0.25 s waited
  handle.Pause();
  EXPECT_TRUE(handle.IsPaused());
  h.RunFrames(60);
  EXPECT_FALSE(steps->done);
  handle.Resume();
  h.RunFrames(14);
  EXPECT_FALSE(steps->done);
  h.RunFrame();
  EXPECT_TRUE(steps->done);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartAndAThrowingRoutineIsLoggedAndEnded) {
  steps->node()->SetActive(false);
  // The coroutine object is created, but the start is refused and the returned handle reports not
  // running.
  RoutineHandle none = steps->StartRoutine(steps->WaitThenMark(0.1f));
  EXPECT_FALSE(none.IsRunning());
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "node 'Steps' is inactive"));
  steps->node()->SetActive(true);
  RoutineHandle broken = steps->StartRoutine(steps->Throws());
  // The exception must not escape from RunFrame; it ends the routine and its message goes to the
  // error log.
  h.RunFrame();
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_TRUE(h.log().Contains(LogChannel::Error, "broken step"));
}

TEST_F(RoutineTest, RoutineStartedInsideAPassWaitsForTheNextFrame) {
  int ticks = 0;
  struct Starter : Component {
    Steps* target = nullptr;
    int* ticks = nullptr;
    bool once = false;
    Routine Run() {
      co_await NextFrame{};
      // Runs while NextFrame routines are being resumed. The first wait of Ticks must not be
      // served in that same pass, so ticks stays 0 in frame 1 and becomes 1 in frame 2.
      target->StartRoutine(target->Ticks(2, *ticks));
    }
  };
  auto* s = h.engine().CreateNode("Starter")->AddComponent<Starter>();
  s->target = steps;
  s->ticks = &ticks;
  s->StartRoutine(s->Run());
  h.RunFrame();
  EXPECT_EQ(ticks, 0);
  h.RunFrame();
  EXPECT_EQ(ticks, 1);
}

TEST(RoutineTeardown, EngineEndingWithSuspendedRoutinesFreesEveryFrame) {
  // Declared outside the block because the guards write to it while the Harness is being
  // destroyed.
  int destroyed = 0;
  {
    Harness h;
    auto* c = h.engine().CreateNode("C")->AddComponent<Steps>();
    for (int i = 0; i < 5; ++i) c->StartRoutine(HoldGuard(&destroyed));
    // Owned by the engine rather than a component; with the five above it makes the six frames
    // expected below.
    h.engine().StartRoutine(HoldGuard(&destroyed));
    h.RunFrames(3);
  }
  EXPECT_EQ(destroyed, 6);
}

}  // namespace
}  // namespace engine::testing
