/*
 * Checks the rotation, matrix and interpolation maths that node transforms build on, using small
 * cases that can be followed by hand. The conventions fixed here are degrees, counter-clockwise
 * turns about z, and scale before rotation before translation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(Math, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {350, 10, 200}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Quat back = Quat::Euler(q.EulerAngles());
    // Compares the rotations, not the angles, because different angle triples can describe the
    // same rotation.
    EXPECT_NEAR(Quat::Angle(q, back), 0, 0.05f) << e.x << "," << e.y << "," << e.z;
  }
  Vec3 z = Quat::Euler(0, 0, -90).EulerAngles();
  // Angles read back as positive, so -90 comes out as 270.
  EXPECT_NEAR(z.z, 270, 1e-3);
}

TEST(Math, ZRotationTurnsCounterClockwise) {
  Vec3 v = Quat::Euler(0, 0, 90).Rotate({1, 0, 0});
  EXPECT_NEAR(v.x, 0, 1e-5);
  EXPECT_NEAR(v.y, 1, 1e-5);
  Mat4 m = Mat4::TRS({5, 0, 0}, Quat::Euler(0, 0, 90), {2, 3, 1});
  Vec3 p = m.TransformPoint({1, 1, 0});  // scaled (2, 3), turned (-3, 2), moved
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST(Math, InverseUndoesTransformAndSingularGivesIdentity) {
  Mat4 m = Mat4::TRS({3, -4, 1}, Quat::Euler(10, 20, 30), {2, 0.5f, 1.5f});
  Vec3 p{7, 8, 9};
  Vec3 back = m.Inverse().TransformPoint(m.TransformPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  EXPECT_NEAR(back.z, p.z, 1e-4);
  Mat4 flat = Mat4::TRS({1, 1, 0}, Quat::Identity(), {0, 1, 1});
  Mat4 out;
  // A zero x scale flattens space and cannot be undone; out then holds the identity, which leaves
  // (2, 3, 4) as it is.
  EXPECT_FALSE(flat.TryInverse(out));
  EXPECT_EQ(out.TransformPoint({2, 3, 4}), (Vec3{2, 3, 4}));
}

TEST(Math, SlerpHalfwayAndShortestArc) {
  Quat a = Quat::Euler(0, 0, 0);
  Quat b = Quat::Euler(0, 0, 90);
  EXPECT_NEAR(Quat::Angle(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 0, 45)), 0, 0.05f);
  // 350 is 10 degrees away from 0, not 350.
  EXPECT_NEAR(Quat::Angle(Quat::Slerp(a, Quat::Euler(0, 0, 350), 0.5f), Quat::Euler(0, 0, -5)), 0, 0.05f);
}

}  // namespace
}  // namespace engine
