/*
 * Checks that a seeded generator keeps to its integer and float ranges and repeats its sequence
 * for the same seed, and that two system generators give different sequences. The range tests draw
 * many values and look at their bounds and spread; the sequence tests compare lists of 50 draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/services/SeededRandom.h"
#include "engine/services/SystemRandom.h"

namespace engine {
namespace {

TEST(SeededRandom, IntegerRangesHonourTheirEnds) {
  struct Case {
    int lo, hi;
    bool inclusive;
  };
  const Case cases[] = {{0, 3, false}, {0, 3, true}, {-2, 2, false}, {5, 6, false}, {7, 7, true}, {-3, -1, true}};
  SeededRandom random(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi) + (c.inclusive ? " inclusive" : ""));
    // The widest case has four values, so 2000 draws leave practically no chance of missing one,
    // and the fixed seed makes each run alike.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = c.inclusive ? random.RangeInclusive(c.lo, c.hi) : random.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.inclusive ? c.hi : c.hi - 1);
      seen.insert(v);
    }
    // Every value of a small range comes up, the ends included.
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + (c.inclusive ? 1 : 0));
  }
}

TEST(SeededRandom, DegenerateAndExtremeRanges) {
  SeededRandom random(5);
  EXPECT_EQ(random.Range(4, 4), 4);  // empty range gives its lower end
  // With reversed ends the first argument comes back, not the smaller one.
  EXPECT_EQ(random.Range(9, 2), 9);
  EXPECT_EQ(random.RangeInclusive(3, 3), 3);
  for (int i = 0; i < 100; ++i) {
    // Every int is a valid result here, so there is no value to compare; the call itself is the
    // test.
    const int whole = random.RangeInclusive(INT_MIN, INT_MAX);  // span does not fit in int
    (void)whole;
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(SeededRandom, FloatRangeIsInclusiveAndCoversTheInterval) {
  SeededRandom random(7);
  // Both start outside the range on the far side, so the first draw replaces them.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(0.25f, 0.75f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.75f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.26f);
  EXPECT_GT(hi, 0.74f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  // Reversed float ends need only give a value between them, unlike the integer range above.
  const float reversed = random.Range(3.0f, 1.0f);
  EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);
}

// Takes the base class so that both generators can be drawn from.
std::vector<int> Draw(Random& random) {
  std::vector<int> values;
  for (int i = 0; i < 50; ++i) values.push_back(random.Range(0, 1000000));
  return values;
}

TEST(SeededRandom, SameSeedSameSequence) {
  SeededRandom a(123), b(123), c(124);
  const std::vector<int> first = Draw(a);
  EXPECT_EQ(first, Draw(b));
  EXPECT_NE(first, Draw(c));
  a.Seed(123);
  EXPECT_EQ(first, Draw(a));  // reseeding restarts the sequence
}

TEST(SystemRandom, TwoGeneratorsDiffer) {
  SystemRandom a, b;
  EXPECT_NE(Draw(a), Draw(b));
}

}  // namespace
}  // namespace engine
