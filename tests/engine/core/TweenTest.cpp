/*
 * Tests of tweens, sequences and the TweenAnimation component, driven by simulated frames of 1/60
 * s. A test creates tweens on nodes or on a coloured component, runs a number of frames, and
 * compares the animated value with one worked out from elapsed time and ease. Callbacks count or
 * list events, so order and repetition are checked along with values. Most expectations use linear
 * easing, where the value is simply the elapsed share of the duration.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/IColored.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenAnimation.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

// Stands in for a UI image: a component with a colour.
class Swatch : public Component, public IColored {
 public:
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }
  Color color = Color::White();
};

// The tolerance absorbs rounding from adding up frame times. Failures are reported at the lines in
// here, not at the call.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class TweenTest : public ::testing::Test {
 protected:
  Harness h;
  // Starts at the origin, which many expected positions below rely on. It is declared after h
  // because its initialiser needs the engine.
  Node* card = h.engine().CreateNode("Card");
};

TEST_F(TweenTest, LocalMoveReachesItsEndOnTheLastFrameAndCompletesOnce) {
  int starts = 0, completes = 0;
  // 60 units in 60 frames is one unit per frame, so the x position equals the number of frames
  // run.
  Tween::LocalMove(card, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnStart([&] { ++starts; }).OnComplete([&] {
    ++completes;
  });
  h.RunFrame();
  EXPECT_EQ(starts, 1);
  ExpectNear(card->localPosition(), {1, 0, 0});
  h.RunFrames(58);
  ExpectNear(card->localPosition(), {59, 0, 0});
  EXPECT_EQ(completes, 0);
  h.RunFrame();
  ExpectNear(card->localPosition(), {60, 0, 0});
  EXPECT_EQ(completes, 1);
  h.RunFrames(5);
  EXPECT_EQ(completes, 1);
  // A completed tween leaves the active list by itself, without a Kill.
  EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, EasedMidpointsAndEndValuesOfEachKind) {
  Node* spin = h.engine().CreateNode("Spin");
  Node* grow = h.engine().CreateNode("Grow");
  auto* swatch = h.engine().CreateNode("Img")->AddComponent<Swatch>();
  float value = 0;
  Tween::Move(card, {100, 200, 0}, 0.5f).SetEase(Ease::OutQuad);
  Tween::Scale(grow, 3.0f, 0.5f).SetEase(Ease::InCirc);
  Tween::Rotate(spin, {0, 0, 90}, 0.5f).SetEase(Ease::InOutSine);
  Tween::Fade(swatch, 0.0f, 0.5f).SetEase(Ease::Linear);
  Tween::Float(10, 20, 0.5f, [&](float v) { value = v; }).SetEase(Ease::OutBack);
  h.RunFrames(15);  // t = 0.5
  // The expected value comes from EaseValue itself, so this checks that the tween applies the
  // chosen ease, not the shape of the curve.
  ExpectNear(card->worldPosition(), Vec3{100, 200, 0} * EaseValue(Ease::OutQuad, 0.5f));
  // Scale runs from 1 to 3, hence start 1 plus a span of 2 times the eased progress.
  float g = 1 + 2 * EaseValue(Ease::InCirc, 0.5f);
  ExpectNear(grow->localScale(), {g, g, g});
  EXPECT_NEAR(spin->localEulerAngles().z, 90 * EaseValue(Ease::InOutSine, 0.5f), 0.01f);
  EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3);
  EXPECT_NEAR(value, 10 + 10 * EaseValue(Ease::OutBack, 0.5f), 1e-3);
  h.RunFrames(15);
  ExpectNear(card->worldPosition(), {100, 200, 0});
  ExpectNear(grow->localScale(), {3, 3, 3});
  EXPECT_NEAR(spin->localEulerAngles().z, 90, 0.01f);
  EXPECT_EQ(swatch->color.a, 0.0f);
  EXPECT_EQ(swatch->color.r, 1.0f);  // a fade leaves the colour alone
  EXPECT_NEAR(value, 20, 1e-5);
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxisToOthers) {
  card->SetLocalPosition({0, -17, -200});
  Tween::LocalMoveY(card, 87, 0.5f).SetEase(Ease::InOutSine);
  Tween::LocalMoveX(card, 30, 0.25f).SetEase(Ease::Linear);
  h.RunFrames(15);
  // The X move is finished at 0.25 s while Y is halfway: -17 + 52 = 35. A tween that wrote the
  // whole vector would overwrite the other one's axis.
  ExpectNear(card->localPosition(), {30, -17 + 104 * 0.5f, -200});
  h.RunFrames(15);
  ExpectNear(card->localPosition(), {30, 87, -200});
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessToldToSpin) {
  card->SetLocalEulerAngles({0, 0, 350});
  Tween::Rotate(card, {0, 0, 10}, 0.2f).SetEase(Ease::Linear);
  h.RunFrames(6);  // halfway
  float z = card->localEulerAngles().z;
  // From 350 to 10 the short way is +20 degrees, so halfway is 0; the long way would be at 180.
  // Rounding may give slightly below 360 instead of 0, so the angle is mapped to around zero
  // first.
  EXPECT_NEAR(z < 180 ? z : z - 360, 0, 0.05f);
  Node* wheel = h.engine().CreateNode("Wheel");
  std::vector<float> angles;
  Tween::Rotate(wheel, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    angles.push_back(wheel->localEulerAngles().z);
  });
  h.RunFrames(60);
  // Two full turns pass 180 degrees twice on the way.
  int crossings = 0;
  // The wheel turns 12 degrees per frame, so rising past 180 is seen once per turn. The drop from
  // near 360 back to 0 does not count. Taking the short way for 720 degrees would not move it at
  // all.
  for (size_t i = 1; i < angles.size(); ++i)
    if (angles[i - 1] < 180 && angles[i] >= 180) ++crossings;
  EXPECT_EQ(crossings, 2);
}

TEST_F(TweenTest, DelayPostponesStartAndStartValueIsCapturedThen) {
  bool started = false;
  Tween::LocalMove(card, {10, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  // The delay is 30 frames, so the tween is still one frame away from starting.
  h.RunFrames(29);
  EXPECT_FALSE(started);
  card->SetLocalPosition({-20, 0, 0});  // moved before the tween starts: it starts from here
  h.RunFrames(16);                      // 0.75 s: a quarter past the start... measured from -20
  EXPECT_TRUE(started);
  // 45 frames less the 30 of delay leave 15 of 30, so x is halfway from -20 to 10, at -5. A start
  // value captured at creation would give 5.
  EXPECT_NEAR(card->localPosition().x, -20 + 30 * 0.5f, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    int framesAt;  // frames of a 0.5 s, 3-loop tween
    float expected;
  };
  // At frame 45 the second loop is halfway: Restart gives 50 going up, Yoyo 50 coming back, and
  // Incremental 100 + 50. At frame 30, exactly on a loop boundary, the finished loop's end value
  // of 100 holds.
  const Case cases[] = {
      {LoopType::Restart, 45, 50},      {LoopType::Restart, 30, 100},     {LoopType::Yoyo, 45, 50},
      {LoopType::Yoyo, 30, 100},        {LoopType::Yoyo, 60, 0},          {LoopType::Yoyo, 90, 100},
      {LoopType::Incremental, 45, 150}, {LoopType::Incremental, 90, 300},
  };
  for (const Case& c : cases) {
    Harness local;
    Node* n = local.engine().CreateNode("N");
    int steps = 0;
    Tween::LocalMove(n, {100, 0, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
    local.RunFrames(c.framesAt);
    EXPECT_NEAR(n->localPosition().x, c.expected, 1e-2) << static_cast<int>(c.type) << " @" << c.framesAt;
    if (c.framesAt == 90) {
      // Three loops give two step callbacks: the end of the last loop does not count as a step.
      EXPECT_EQ(steps, 2);
    }
  }
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargetsStopTheirTweens) {
  Node* other = h.engine().CreateNode("Other");
  bool completed = false, killed = false;
  Tween t =
      Tween::LocalMove(card, {100, 0, 0}, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  Tween::Scale(card, 2.0f, 1.0f);
  Tween::LocalMove(other, {100, 0, 0}, 1.0f);
  h.RunFrames(10);
  EXPECT_EQ(Tween::CountTarget(card), 2);
  // Returns how many tweens it ended: the move and the scale on card, but not the move on other.
  EXPECT_EQ(Tween::KillTarget(card), 2);
  EXPECT_TRUE(killed);
  // A plain kill fires OnKill without OnComplete and leaves the node where it was.
  EXPECT_FALSE(completed);
  EXPECT_FALSE(t.IsActive());
  Vec3 frozen = card->localPosition();
  h.RunFrames(10);
  EXPECT_EQ(card->localPosition(), frozen);
  EXPECT_GT(other->localPosition().x, 0);

  // Kill with complete jumps to the end.
  Tween::LocalMove(card, {7, 7, 0}, 1.0f).OnComplete([&] { completed = true; });
  Tween::KillTarget(card, /*complete=*/true);
  ExpectNear(card->localPosition(), {7, 7, 0});
  EXPECT_TRUE(completed);

  // Destroying the node ends its tweens; nothing touches the freed node afterwards (ASan).
  Tween::LocalMove(other, {0, 500, 0}, 1.0f);
  auto* swatch = other->AddComponent<Swatch>();
  // This tween's target is the component, not the node, so it has to end through the destruction
  // of its owner.
  Tween::Fade(swatch, 0, 1.0f);
  other->Destroy();
  h.RunFrame();
  // Three unfinished tweens end here: the first move of other, only a third done, the second move,
  // and the fade.
  EXPECT_EQ(h.engine().tweens().ActiveCount(), 0u);
  h.RunFrames(5);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStartValue) {
  card->SetLocalPosition({5, 5, 0});
  Tween::LocalMove(card, {10, -5, 0}, 0.25f).SetRelative();
  auto* swatch = card->AddComponent<Swatch>();
  swatch->color.a = 0.8f;
  Tween::Fade(swatch, -0.5f, 0.25f).SetRelative();
  h.RunFrames(15);
  // 5 + 10 = 15 and 5 - 5 = 0; the alpha below likewise ends at 0.8 - 0.5 = 0.3. Only end values
  // are checked, so the default ease does not matter.
  ExpectNear(card->localPosition(), {15, 0, 0});
  EXPECT_NEAR(swatch->color.a, 0.3f, 1e-5);
}

TEST_F(TweenTest, PunchSwingsBothWaysAndSettlesWhereItStarted) {
  card->SetLocalPosition({40, 0, 0});
  float minX = 40, maxX = 40;
  Tween::Punch(card, {20, 0, 0}, 0.5f, 4).OnUpdate([&] {
    minX = std::min(minX, card->localPosition().x);
    maxX = std::max(maxX, card->localPosition().x);
  });
  h.RunFrames(30);
  // The punch of 20 around x = 40 may reach 60 at most. Going beyond 50 and below 30 shows more
  // than half the strength in both directions.
  EXPECT_GT(maxX, 50);
  EXPECT_LT(minX, 30);
  EXPECT_LE(maxX, 60.001f);
  ExpectNear(card->localPosition(), {40, 0, 0});
}

TEST_F(TweenTest, PathGoesThroughEveryPointAtEvenSpeed) {
  card->SetLocalPosition({0, 0, 0});
  std::vector<Vec3> seen;
  // The current position is the implicit first point, so the path has three sides of 100. Ten of
  // 30 frames cover 100 units and fifteen cover 150, the middle of the second side.
  Tween::Path(card, {{100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 0.5f).SetEase(Ease::Linear);
  h.RunFrames(10);  // a third of the length: the first corner
  ExpectNear(card->worldPosition(), {100, 0, 0});
  h.RunFrames(5);  // half: middle of the second side
  ExpectNear(card->worldPosition(), {100, 50, 0});
  h.RunFrames(15);
  ExpectNear(card->worldPosition(), {0, 100, 0});

  Node* smooth = h.engine().CreateNode("Smooth");
  Tween::Path(smooth, {{100, 0, 0}, {100, 100, 0}}, 0.5f, PathType::CatmullRom).SetEase(Ease::Linear);
  h.RunFrames(15);  // half the chord length: the curve passes through the waypoint
  ExpectNear(smooth->worldPosition(), {100, 0, 0});
  h.RunFrames(5);  // and bends rather than cornering: off the straight segment
  // A straight second segment would stay at x = 100; the curve overshoots the corner.
  EXPECT_GT(smooth->worldPosition().x, 100.5f);
  h.RunFrames(10);
  ExpectNear(smooth->worldPosition(), {100, 100, 0});
}

TEST_F(TweenTest, SequenceRunsAppendedJoinedIntervalsAndCallbacksInOrder) {
  Node* other = h.engine().CreateNode("Other");
  std::vector<std::string> events;
  Sequence seq = Sequence::Create();
  // Resulting times: move 0 to 0.5 s, scale 0 to 0.25 s alongside it, interval to 0.75 s,
  // callback, second move to 1.25 s. InsertCallback uses an absolute time, so "early" fires first
  // although it was added last.
  seq.Append(
         Tween::LocalMove(card, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("move"); }))
      .Join(Tween::Scale(other, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("scale"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { events.push_back("callback"); })
      .Append(Tween::LocalMove(card, {10, 10, 0}, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.1f, [&] { events.push_back("early"); });
  seq.OnComplete([&] { events.push_back("done"); });
  EXPECT_NEAR(seq.Duration(), 1.25f, 1e-5);
  h.RunFrames(30);  // 0.5 s
  EXPECT_EQ(events, (std::vector<std::string>{"early", "scale", "move"}));
  ExpectNear(other->localScale(), {2, 2, 2});
  h.RunFrames(15);  // 0.75 s: interval over
  EXPECT_EQ(events.back(), "callback");
  // The second move starts from where the first ended (captured when reached).
  ExpectNear(card->localPosition(), {10, 0, 0});
  h.RunFrames(15);
  // At 1.0 s the second move has run 0.25 of its 0.5 s, so y is 5. It has no callback of its own,
  // so the last event is unchanged.
  ExpectNear(card->localPosition(), {10, 5, 0});
  EXPECT_EQ(events.back(), "callback");
  h.RunFrames(15);
  ExpectNear(card->localPosition(), {10, 10, 0});
  EXPECT_EQ(events.back(), "done");
}

TEST_F(TweenTest, LoopingSequenceRestartsItsChildren) {
  int calls = 0;
  Sequence seq = Sequence::Create();
  // The explicit start of 0 makes x in the second loop predictable: halfway through, it is 15
  // again.
  seq.Append(Tween::LocalMove(card, {30, 0, 0}, 0.5f).SetEase(Ease::Linear).From(Vec3{0, 0, 0})).AppendCallback([&] {
    ++calls;
  });
  seq.SetLoops(2);
  h.RunFrames(45);  // 0.75 s: halfway through the second loop
  EXPECT_NEAR(card->localPosition().x, 15, 1e-2);
  EXPECT_EQ(calls, 1);
  h.RunFrames(15);
  EXPECT_EQ(calls, 2);
  // Both loops are over after 60 frames, and the callback at the end of the loop ran once in each.
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, TweensInASequenceOrAlreadyRunningAreNotTakenTwice) {
  Tween running = Tween::LocalMove(card, {1, 0, 0}, 1.0f);
  h.RunFrame();
  Sequence seq = Sequence::Create();
  seq.Append(running);
  // The running tween was refused with a warning, so the sequence stays empty and has no length.
  EXPECT_EQ(seq.Duration(), 0.0f);
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "already runs"));
  // Not started yet, so what draws the warning here is its endless looping. The two checks look
  // for different texts, which keeps the causes apart.
  Tween forever = Tween::LocalMove(card, {2, 0, 0}, 1.0f).SetLoops(-1);
  seq.Append(forever);
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "loops forever"));
  EXPECT_TRUE(std::isinf(forever.Duration()));
}

TEST_F(TweenTest, InsertAndPrependPlaceItemsAtAbsoluteTimes) {
  Node* other = h.engine().CreateNode("Other");
  std::vector<std::string> events;
  Sequence seq = Sequence::Create();
  // Prepending 0.25 s shifts everything already placed: the appended move runs from 0.25 to 0.75
  // s, the inserted one from 0.5 to 1.0 s.
  seq.Append(Tween::LocalMove(card, {10, 0, 0}, 0.5f).OnStart([&] { events.push_back("append"); }))
      .Insert(0.25f, Tween::LocalMove(other, {10, 0, 0}, 0.5f).OnStart([&] { events.push_back("insert"); }))
      .PrependInterval(0.25f);
  EXPECT_NEAR(seq.Duration(), 1.0f, 1e-5);
  h.RunFrames(14);
  EXPECT_TRUE(events.empty());
  h.RunFrame();  // 0.25 s
  EXPECT_EQ(events, (std::vector<std::string>{"append"}));
  h.RunFrames(14);
  EXPECT_EQ(events.size(), 1u);
  h.RunFrame();  // 0.5 s
  EXPECT_EQ(events, (std::vector<std::string>{"append", "insert"}));
  // OnStart fires on the frame that reaches the start time, when no time of the tween has passed,
  // so x is still 0.
  EXPECT_EQ(other->localPosition().x, 0.0f);
  h.RunFrames(30);
  EXPECT_NEAR(other->localPosition().x, 10, 1e-4);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndCompleteJumpsToTheEnd) {
  int completes = 0;
  Tween t = Tween::LocalMove(card, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  h.RunFrames(10);
  t.Pause();
  h.RunFrames(10);
  EXPECT_NEAR(card->localPosition().x, 10, 1e-3);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  h.RunFrames(10);
  EXPECT_NEAR(card->localPosition().x, 20, 1e-3);
  // Only the 20 playing frames count; the 10 paused ones are not part of the elapsed time.
  EXPECT_NEAR(t.Elapsed(), 20.0f / 60, 1e-4);
  t.Complete();
  // The end value and OnComplete take effect inside Complete, before a frame runs. The next frame
  // must not complete it a second time.
  EXPECT_EQ(card->localPosition().x, 60.0f);
  EXPECT_EQ(completes, 1);
  h.RunFrame();
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, WeakHandleToAColouredInterfaceClearsWithItsComponent) {
  auto* swatch = card->AddComponent<Swatch>();
  // An IColored pointer to a Swatch need not have the same address as its Component part, so the
  // handle must notice the component's end through the interface too.
  Ref<IColored> colored = static_cast<IColored*>(swatch);
  Ref<Component> asComponent = swatch;
  EXPECT_EQ(colored.Get(), swatch);
  swatch->Destroy();
  h.RunFrame();
  EXPECT_FALSE(colored);
  EXPECT_FALSE(asComponent);
}

TEST_F(TweenTest, TimeScaleFreezesTweensUnlessTheyIgnoreIt) {
  Node* ui = h.engine().CreateNode("Ui");
  Tween::LocalMove(card, {60, 0, 0}, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow unscaled time, so it covers 30 of its 60 units in 30
  // frames while the other stands still.
  Tween::LocalMove(ui, {60, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  h.engine().time().timeScale = 0;
  h.RunFrames(30);
  EXPECT_EQ(card->localPosition().x, 0.0f);
  EXPECT_NEAR(ui->localPosition().x, 30, 1e-2);
}

TEST_F(TweenTest, RunningTweensKeepTheSceneDirtyAndIdleAfterwards) {
  // Gets the first redraw out of the way, so that the count below starts from a settled scene.
  h.RunFrame();
  long redraws = h.renderer().redraws;
  float value = 0;
  Tween::Float(0, 1, 0.25f, [&](float v) { value = v; });  // drives no node at all
  h.RunFrames(15);
  // One redraw per tween frame, the last included, then none for ten idle frames. As no node
  // changes, the active tween itself must be what requests them.
  EXPECT_EQ(h.renderer().redraws, redraws + 15);
  h.RunFrames(10);
  EXPECT_EQ(h.renderer().redraws, redraws + 15);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweenCreatedInOnCompleteStartsNextFrame) {
  std::vector<long> frames;
  Tween::LocalMove(card, {1, 0, 0}, 0.1f).OnComplete([&] {
    frames.push_back(h.time().frameCount);
    // Created while tweens are being updated, so it must not start in that same frame. At about 6
    // frames per tween, ten frames leave room for this start.
    Tween::LocalMove(card, {2, 0, 0}, 0.1f).OnStart([&] { frames.push_back(h.time().frameCount); });
  });
  h.RunFrames(10);
  // An ASSERT, because the next line indexes both entries.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
}

class TweenAnimationTest : public TweenTest {
 protected:
  // Fields are set after AddComponent but before a frame runs. Auto play is off so that tests
  // decide when it plays; completions of all animations made here add to one counter.
  TweenAnimation* Make(int loops, LoopType type = LoopType::Restart) {
    auto* anim = card->AddComponent<TweenAnimation>();
    anim->kind = TweenAnimation::Kind::LocalMove;
    anim->from = {0, 0, 0};
    anim->to = {100, 0, 0};
    anim->duration = 0.5f;
    anim->ease = Ease::Linear;
    anim->loops = loops;
    anim->loopType = type;
    anim->autoPlay = false;
    anim->onComplete.Add([this] { ++completes; });
    return anim;
  }
  int completes = 0;
};

TEST_F(TweenAnimationTest, ReportsItsDurationWithLoops) {
  struct Case {
    int loops;
    float withLoops;
  };
  // A loop count of 0 is treated as one pass, so it also lasts 0.5 s.
  for (Case c : {Case{1, 0.5f}, Case{3, 1.5f}, Case{0, 0.5f}}) {
    auto* anim = Make(c.loops);
    EXPECT_FLOAT_EQ(anim->Duration(), c.withLoops) << c.loops;
    EXPECT_FLOAT_EQ(anim->Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(anim->tween().Duration(), c.withLoops);
    // Removed before the next case, so the card carries one animation at a time.
    anim->Destroy();
    h.RunFrame();
  }
  EXPECT_TRUE(std::isinf(Make(-1)->Duration()));
}

TEST_F(TweenAnimationTest, PlaysBackwardFromTheEndAndForwardAgain) {
  auto* anim = Make(1);
  anim->PlayBackwards();  // from the start: jumps to the end first
  // The jump to the end happens within the call, before any frame has run.
  ExpectNear(card->localPosition(), {100, 0, 0});
  EXPECT_TRUE(anim->IsBackwards());
  h.RunFrames(15);
  ExpectNear(card->localPosition(), {50, 0, 0});
  EXPECT_EQ(completes, 0);
  h.RunFrames(15);
  ExpectNear(card->localPosition(), {0, 0, 0});
  // Reaching the start while playing backwards counts as a completion too.
  EXPECT_EQ(completes, 1);
  anim->PlayForward();
  h.RunFrames(30);
  ExpectNear(card->localPosition(), {100, 0, 0});
  EXPECT_EQ(completes, 2);
  // Forward again from the end replays it.
  anim->PlayForward();
  h.RunFrames(6);
  // 6 of 30 frames give 20, so the replay began from 0 rather than staying at the end.
  ExpectNear(card->localPosition(), {20, 0, 0});
}

TEST_F(TweenAnimationTest, AutoPlayStartsWithTheComponentAndLoopsCount) {
  auto* anim = Make(2, LoopType::Yoyo);
  // Still takes effect after AddComponent, because no frame has run yet.
  anim->autoPlay = true;
  h.RunFrames(59);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(anim->IsPlaying());
  h.RunFrame();
  // Two loops of 30 frames complete together as one event at frame 60, and Yoyo has by then
  // returned to 0.
  EXPECT_EQ(completes, 1);
  ExpectNear(card->localPosition(), {0, 0, 0});
}

TEST_F(TweenAnimationTest, FadeUsesTheNodesColouredComponent) {
  auto* swatch = card->AddComponent<Swatch>();
  auto* anim = card->AddComponent<TweenAnimation>();
  anim->kind = TweenAnimation::Kind::Fade;
  anim->fromValue = 1;
  anim->toValue = 0;
  anim->duration = 0.25f;
  anim->ease = Ease::Linear;
  // Nothing here calls a play method: auto play is on by default, unlike in Make.
  h.RunFrames(15);
  EXPECT_EQ(swatch->color.a, 0.0f);
  auto* bare = h.engine().CreateNode("Bare")->AddComponent<TweenAnimation>();
  bare->kind = TweenAnimation::Kind::Fade;
  h.RunFrame();
  // A fade on a node without a coloured component logs a warning when it starts, and the frame
  // carries on.
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "nothing coloured to fade"));
}

}  // namespace
}  // namespace engine::testing
