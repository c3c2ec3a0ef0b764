/*
 * Checks that saturating add, subtract, multiply and increment give exact results inside the
 * integer range and clamp to its ends where plain signed arithmetic would overflow.
 */
#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, StopsAtTheEndsInsteadOfWrapping) {
  struct Case {
    int a, b, sum, difference, product;
  };
  // In the last row, -2 - kMax is one below kMin, so the difference clamps to kMin, while the sum
  // still fits.
  const Case cases[] = {
      {2, 3, 5, -1, 6},
      {kMax, 1, kMax, kMax - 1, kMax},
      {kMax, kMax, kMax, 0, kMax},
      {kMin, -1, kMin, kMin + 1, kMax},
      {kMin, 1, kMin + 1, kMin, kMin},
      {0, kMin, kMin, kMax, 0},
      {-2, kMax, kMax - 2, kMin, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
  }
  int counter = kMax - 1;
  SaturatingIncrement(counter);
  // The first increment reached kMax; this one must leave it there.
  SaturatingIncrement(counter);
  EXPECT_EQ(counter, kMax);
  EXPECT_EQ(SaturatingAdd<int64_t>(INT64_MAX, 1), INT64_MAX);
}

}  // namespace
}  // namespace engine
