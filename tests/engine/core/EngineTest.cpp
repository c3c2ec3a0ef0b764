/*
 * Exercises the engine's frame loop through a harness that steps it by a fixed 1/60 s. A probe
 * component, a recording renderer and small callbacks append to one shared list, so the order of
 * phases can be compared as plain text. Other tests cover the clock, nested harnesses, deferred
 * destruction, back key and pause listeners, and the queue that carries work from other threads to
 * the main one. Objects that callbacks write to are mostly declared before the harness, because
 * tearing it down still runs component hooks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Tween.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

// Writes down which phase of the frame each hook ran in.
class PhaseProbe : public Component {
 public:
  // Held by reference and written from OnDestroy, so the list has to outlive the engine that owns
  // the probe.
  std::vector<std::string>& out;
  explicit PhaseProbe(std::vector<std::string>& o) : out(o) {}

  Routine FrameWaiter() {
    for (;;) {
      // Waiting comes before recording, so an entry means the routine was resumed in that phase,
      // not merely started.
      co_await NextFrame{};
      out.push_back("routine-frame");
    }
  }
  Routine EndWaiter() {
    for (;;) {
      co_await EndOfFrame{};
      out.push_back("routine-end-of-frame");
    }
  }

 protected:
  void FixedUpdate() override { out.push_back("fixed"); }
  void Update() override { out.push_back("update"); }
  void LateUpdate() override { out.push_back("late-update"); }
  void OnDestroy() override { out.push_back("destroy"); }
};

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(std::vector<std::string>& o) : out(o) {}
  void Render(Engine& engine) override {
    out.push_back("render");
    // The renderer is what clears the dirty state, as a real one would after drawing.
    engine.ClearDirty();
  }
  std::vector<std::string>& out;
};

TEST(Frame, PhasesRunInTheirFixedOrder) {
  std::vector<std::string> out;
  Harness h;
  h.engine().SetRenderer(std::make_unique<RecordingRenderer>(out));
  Node* n = h.engine().CreateNode("N");
  auto* probe = n->AddComponent<PhaseProbe>(out);
  // Two frames gather 2/60 = 0.0333 s; one 0.02 s step leaves 0.0133. The measured frame brings
  // that to 0.03, which is exactly one fixed step.
  h.RunFrames(2);  // started, and the accumulator holds a fixed step next frame
  probe->StartRoutine(probe->FrameWaiter());
  probe->StartRoutine(probe->EndWaiter());
  h.engine().AddInputPump([&] { out.push_back("input"); });
  MainThreadQueue::Post([&] { out.push_back("queue"); });
  float seen = -1;
  Tween::Float(0, 1, 1.0f, [&](float v) {
    // seen starts below the tween's range of 0 to 1, so just the first callback is recorded.
    if (seen < 0) out.push_back("tween");
    seen = v;
  });
  // A node destroyed this frame gets no more updates, only its teardown at the very end.
  Node* doomed = h.engine().CreateNode("Doomed");
  doomed->AddComponent<PhaseProbe>(out);
  doomed->Destroy();
  // Drops what the two warm-up frames recorded, leaving one frame's worth to compare.
  out.clear();
  h.RunFrame();
  EXPECT_EQ(out, (std::vector<std::string>{"queue", "input", "fixed", "update", "routine-frame", "tween", "late-update",
                                           "routine-end-of-frame", "render", "destroy"}));
}

TEST(Frame, TimeAdvancesByScaledAndRealTimeAndClampsBadFrames) {
  Harness h;
  h.RunFrames(60);
  EXPECT_EQ(h.time().frameCount, 60);
  EXPECT_NEAR(h.time().time, 1.0f, 1e-5);
  EXPECT_EQ(h.time().fixedStepCount, 50);  // 1 s of 0.02 s steps, none dropped to rounding
  h.engine().time().timeScale = 0.5f;
  // One more real second at half speed adds 0.5 s of game time: 1.5 in all, against 2.0 of real
  // time.
  h.RunFrames(60);
  EXPECT_NEAR(h.time().time, 1.5f, 1e-5);
  EXPECT_NEAR(h.time().realtimeSinceStartup, 2.0f, 1e-5);
  EXPECT_NEAR(h.time().deltaTime, 0.5f / 60, 1e-7);
  EXPECT_NEAR(h.time().unscaledDeltaTime, 1.0f / 60, 1e-7);
  EXPECT_NEAR(h.time().smoothDeltaTime, 0.5f / 60, 1e-5);

  // A stall of 5 s counts as a third of a second; a broken frame time counts as nothing.
  h.engine().time().timeScale = 1;
  double before = h.time().timeAsDouble;
  h.engine().RunFrame(5.0f);
  EXPECT_NEAR(h.time().timeAsDouble - before, 1.0 / 3.0, 1e-6);
  before = h.time().timeAsDouble;
  // Negative and NaN frame times must leave the clock exactly where it was; a NaN added to it
  // would never go away.
  h.engine().RunFrame(-1.0f);
  h.engine().RunFrame(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(h.time().timeAsDouble, before);
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "bad frame time"));
}

TEST(Frame, CurrentEngineTimeAndSettingsAreReachable) {
  Harness h;
  EXPECT_EQ(Engine::Current(), &h.engine());
  h.RunFrames(3);
  EXPECT_EQ(Time::Current().frameCount, 3);
  h.engine().SetTargetFrameRate(60);
  EXPECT_EQ(h.engine().targetFrameRate(), 60);
  // A rate of 0 is stored as -1.
  h.engine().SetTargetFrameRate(0);
  EXPECT_EQ(h.engine().targetFrameRate(), -1);
}

TEST(Frame, HarnessRestoresTheEngineAndServicesItReplaced) {
  Engine* before = Engine::Current();
  // A copy, so it keeps the old pointers while the harnesses swap the current services.
  Services servicesBefore = Services::Current();
  {
    Harness outer;
    outer.prefs().SetInt("k", 1);
    EXPECT_EQ(Services::Current().prefs->GetInt("k"), 1);
    {
      // The inner harness brings its own empty prefs; when it ends, the outer one's come back with
      // their contents. Harnesses therefore have to end in the reverse order of their creation,
      // which nested scopes ensure.
      Harness inner;
      EXPECT_EQ(Engine::Current(), &inner.engine());
      EXPECT_FALSE(Services::Current().prefs->HasKey("k"));
    }
    EXPECT_EQ(Engine::Current(), &outer.engine());
    EXPECT_EQ(Services::Current().prefs->GetInt("k"), 1);
  }
  EXPECT_EQ(Engine::Current(), before);
  EXPECT_EQ(Services::Current().prefs, servicesBefore.prefs);
}

TEST(Frame, HarnessTeardownStepsRunAfterTheSceneIsGone) {
  std::vector<std::string> out;
  {
    Harness h;
    h.engine().CreateNode("N")->AddComponent<PhaseProbe>(out);
    // Teardown steps run after the components' OnDestroy, so a step can release things that those
    // hooks still use.
    h.AddTeardown([&] { out.push_back("teardown"); });
    out.clear();
  }
  EXPECT_EQ(out, (std::vector<std::string>{"destroy", "teardown"}));
}

TEST(Frame, DestroyImmediateFreesNowOutsideAFrameAndDefersInsideOne) {
  Harness h;
  Node* now = h.engine().CreateNode("Now");
  // The weak handle tells whether the node still exists without touching the raw pointer, which
  // dangles once it is freed.
  Ref<Node> nowRef = now;
  h.engine().DestroyImmediate(now);
  EXPECT_FALSE(nowRef);
  Node* later = h.engine().CreateNode("Later");
  Ref<Node> laterRef = later;
  bool seenDuringFrame = false;
  h.engine().AddInputPump([&] {
    if (!laterRef) return;
    h.engine().DestroyImmediate(later);
    // Read right after the call: inside a frame the node is still there, and it goes by the time
    // RunFrame returns.
    seenDuringFrame = static_cast<bool>(laterRef);
  });
  h.RunFrame();
  EXPECT_TRUE(seenDuringFrame);
  EXPECT_FALSE(laterRef);
}

TEST(Frame, HarnessSetsNowSeedsRandomAndRunsSeconds) {
  Harness::Options options;
  options.now = DateTime{2025, 2, 28, 23, 59, 30, 0};
  options.seed = 7;
  Harness a(options);
  EXPECT_EQ(Services::Current().clock->Now(), options.now);
  int first = Services::Current().random->Range(0, 1000000);
  // Seeding with the same 7 restarts the sequence, so the next draw equals the first.
  a.Seed(7);
  EXPECT_EQ(Services::Current().random->Range(0, 1000000), first);
  // 2.5 s at 60 frames a second is 150 frames; the later 1.0 s adds 60 for 210.
  a.RunSeconds(2.5f);
  EXPECT_EQ(a.time().frameCount, 150);
  a.RunSeconds(1.0f);
  EXPECT_EQ(a.time().frameCount, 210);
  int frames = 0;
  EXPECT_TRUE(a.RunUntil([&] { return ++frames == 4; }));
  // With a condition that stays false, the limit of 3 ends the run and the result is false.
  EXPECT_FALSE(a.RunUntil([] { return false; }, 3));
}

TEST(Frame, PauseAndBackKeyListenersAreCalledAndRemovable) {
  Harness h;
  std::vector<bool> pauses;
  int backs = 0;
  int token = h.engine().onApplicationPause.Add([&](bool p) { pauses.push_back(p); });
  h.engine().onBackKey.Add([&] { ++backs; });
  int selfRemoving = 0;
  h.engine().onBackKey.Add([&] { ++selfRemoving; });
  h.engine().NotifyApplicationPause(true);
  h.engine().NotifyApplicationPause(false);
  // The token from Add names the listener to remove; the third pause notification then reaches
  // nobody, so two entries remain.
  h.engine().onApplicationPause.Remove(token);
  h.engine().NotifyApplicationPause(true);
  h.engine().NotifyBackKey();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(selfRemoving, 1);
}

// The newest capture takes the back key from the listeners; one that lets go during its own press
// hands the next press back.
TEST(Frame, BackKeyCapturesTakeThePressNewestFirst) {
  Harness h;
  std::string got;
  h.engine().onBackKey.Add([&] { got += "game "; });
  const int lower = h.engine().CaptureBackKey([&] { got += "lower "; });
  // Declared before the capture because the callback needs the id that CaptureBackKey has yet to
  // return.
  int upper = 0;
  upper = h.engine().CaptureBackKey([&] {
    got += "upper ";
    h.engine().ReleaseBackKey(upper);
  });
  // Press 0 goes to upper, which releases itself; press 1 goes to lower, released afterwards;
  // press 2 finds no capture and reaches the listener.
  for (int press = 0; press < 3; ++press) {
    h.engine().NotifyBackKey();
    if (press == 1) h.engine().ReleaseBackKey(lower);
  }
  EXPECT_EQ(got, "upper lower game ");
}

TEST(Frame, ListenerRemovedDuringInvokeIsNotCalled) {
  Event<> event;
  int second = 0, token2 = 0;
  event.Add([&] { event.Remove(token2); });
  // Added second, so it would be called second; by then the first listener has already removed it
  // within the same Invoke.
  token2 = event.Add([&] { ++second; });
  event.Invoke();
  EXPECT_EQ(second, 0);
}

TEST(Frame, InputPumpsRunEachFrameUntilRemoved) {
  Harness h;
  int calls = 0;
  int token = h.engine().AddInputPump([&] { ++calls; });
  h.RunFrames(3);
  h.engine().RemoveInputPump(token);
  h.RunFrames(3);
  EXPECT_EQ(calls, 3);
}

TEST(MainThread, PostsFromManyThreadsRunOnceOnTheMainThreadInPostingOrder) {
  Harness h;
  const std::thread::id mainThread = std::this_thread::get_id();
  constexpr int kThreads = 4, kPerThread = 200;
  // Written by the posted work alone, which runs on the main thread, so it needs no lock.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        MainThreadQueue::Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[t].push_back(i);
        });
    });
  // Joining first means all 4 * 200 = 800 posts are queued before the single frame that has to
  // drain them.
  for (auto& th : threads) th.join();
  EXPECT_EQ(MainThreadQueue::Pending(), static_cast<size_t>(kThreads * kPerThread));
  h.RunFrame();
  EXPECT_EQ(offMain.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    // Order is checked per posting thread; how the threads interleave is left open.
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST(MainThread, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  Harness h;
  std::vector<long> frames;
  MainThreadQueue::Post([&] {
    frames.push_back(h.time().frameCount);
    // The inner post lands in frame 2, not frame 1, so work that keeps posting itself cannot hold
    // a frame open forever.
    MainThreadQueue::Post([&] { frames.push_back(h.time().frameCount); });
  });
  h.RunFrames(2);
  EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

}  // namespace
}  // namespace engine::testing
