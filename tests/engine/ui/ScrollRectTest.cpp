/*
 * Checks how a vertical scroll view turns finger drags and normalized positions into the place of
 * its content. The fixture puts a 1000-unit list in a 400-unit view, so the list can travel 600
 * units, and Top() runs from 0 at the top end to 600 at the bottom end. Drags are given in window
 * pixels with y down, which is why a negative dy raises Top(). Inertia is off except in the glide
 * test, so the other tests can expect exact positions.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

// A 400 x 400 vertical view at the canvas centre onto a 400 x 1000 list whose top starts at
// the view's top (normalized position 1).
class Scrolling : public UiScene {
 protected:
  void SetUp() override {
    view = Box(canvas, "View", 0, 0, 400, 400);
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetInertia(false);
    content = Box(view, "Content", 0, 0, 400, 1000, /*raycast=*/false);
    contentRect = RectTransform::Of(content);
    // With anchors and pivot at the top centre, anchoredPosition().y is how far the list has moved
    // up; another pivot would add an offset to Top().
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRect);
    harness.RunFrame();
  }
  float Top() const { return contentRect->anchoredPosition().y; }

  Node* view = nullptr;
  Node* content = nullptr;
  RectTransform* contentRect = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, DragMovesContentWithinItsEnds) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  driver.Drag("Canvas/View", 0, -250);  // finger up: the list moves up by 250
  EXPECT_FLOAT_EQ(Top(), 250);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 250.0f / 600.0f, 1e-4);

  struct Case {
    const char* name;
    float fingerDx, fingerDy;
    float top;
  };
  const Case cases[] = {
      {"past the bottom end stops there", 0, -2000, 600},
      {"past the top end stops there", 0, 2000, 0},
      {"sideways does nothing on a vertical view", 300, 0, 0},
  };
  // The cases share one scene and carry on from the 250 above: 250 + 2000 stops at 600, 600 - 2000
  // stops at 0, and the sideways drag must leave that 0 alone.
  for (const Case& c : cases) {
    driver.Drag("Canvas/View", c.fingerDx, c.fingerDy);
    EXPECT_FLOAT_EQ(Top(), c.top) << c.name;
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, 0) << c.name;
  }
}

TEST_F(Scrolling, NormalizedPositionIsClampedAndSettable) {
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Top(), 600);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Top(), 300);
  // -3 is clamped to 0, so Top() is (1 - 0) * 600 = 600.
  scroll->SetVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(Top(), 600);
  // Content smaller than the view sits at the top and reports 0.
  contentRect->SetSize({400, 100});
  harness.RunFrame();
  EXPECT_FLOAT_EQ(Top(), 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(Scrolling, DisabledViewIgnoresDrags) {
  scroll->SetEnabled(false);
  driver.Drag("Canvas/View", 0, -250);
  EXPECT_FLOAT_EQ(Top(), 0);
  scroll->SetEnabled(true);
  // Ending at 250 and not 500 shows that the drag made while disabled was dropped, not stored.
  driver.Drag("Canvas/View", 0, -250);
  EXPECT_FLOAT_EQ(Top(), 250);
}

TEST_F(Scrolling, InertiaGlidesOnAndSlowsDown) {
  scroll->SetInertia(true);
  driver.Drag("Canvas/View", 0, -120, 0.1f);
  const float released = Top();
  EXPECT_GT(scroll->velocity().y, 0);
  harness.RunFrames(5);
  const float after = Top();
  EXPECT_GT(after, released) << "keeps moving after the release";
  const float speed = scroll->velocity().y;
  harness.RunSeconds(1);
  EXPECT_LT(scroll->velocity().y, speed);
  harness.RunSeconds(5);
  // The speed has to reach zero, not just shrink towards it.
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(Top(), 600);
  // A touch stops the glide at once.
  driver.Drag("Canvas/View", 0, -60, 0.05f);
  driver.Down(Px(0, 0));
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  driver.Up(Px(0, 0));
}

}  // namespace
}  // namespace engine::testing
