/*
 * Checks the easing functions and the keyed animation curve against values worked out by hand. The
 * easing tests compare chosen points with their formulas, then walk the enum for exact end points,
 * clamping and names that parse back. The curve test covers evaluation between keys, key sorting
 * and the behaviour outside the keyed range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(Ease, ValuesAgainstTheirFormulas) {
  const float s = 1.70158f;
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 1 - 0.75f * 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutSine, 0.25f, (1 - std::cos(kPi * 0.25f)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::InCirc, 0.9f, 1 - std::sqrt(1 - 0.81f)},
      {Ease::OutBack, 0.5f, 1 + (s + 1) * -0.125f + s * 0.25f},
      {Ease::OutBack, 0.8f, 1 + (s + 1) * std::pow(-0.2f, 3.0f) + s * 0.04f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutBounce, 0.5f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsT) {
  // InOutBounce has to stay the last enumerator, or curves added behind it go unchecked.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    // Exact comparison: an animation has to land on its end value, not close to it.
    EXPECT_EQ(EaseValue(e, 0), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 1), 1.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, -2), 0.0f) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 3), 1.0f) << EaseName(e);
    Ease parsed;
    EXPECT_TRUE(TryParseEase(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
  // OutBack overshoots past 1 on its way, which is what makes it "back".
  EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.0f);
  Ease fallback;
  EXPECT_FALSE(TryParseEase("Wobbly", fallback));
  // A failed parse still writes its output, setting it to Linear.
  EXPECT_EQ(fallback, Ease::Linear);
}

TEST(AnimationCurve, HermiteThroughKeysAndConstantOutside) {
  AnimationCurve line = AnimationCurve::Linear();
  EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-5);
  AnimationCurve smooth = AnimationCurve::EaseInOut();
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5);
  EXPECT_NEAR(smooth.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-5);  // smoothstep
  AnimationCurve bump{{1, 0, 0, 0}, {0, 0, 0, 4}, {0.5f, 1, 0, 0}};        // keys given out of order
  EXPECT_EQ(bump.keys().front().time, 0.0f);
  EXPECT_NEAR(bump.Evaluate(0.5f), 1, 1e-5);
  // Outside the keys the nearest end key's value holds, here 0 on both sides; a curve without keys
  // also gives 0.
  EXPECT_EQ(bump.Evaluate(-1), 0.0f);
  EXPECT_EQ(bump.Evaluate(2), 0.0f);
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace engine
