/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle and a node's
 * local position, and back again. The first test feeds RectMath::ChildRect plain numbers, while
 * the others build nodes under the scene's canvas, 720 x 1280 units with its pivot in the middle,
 * so its edges lie at x 360 and y 640 either side of zero. An anchored position and a local
 * position describe the same place, and the one written last decides the other. After a parent
 * changes, UpdateLayout has to run before the children's positions are read.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/RectMath.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

TEST(RectMath, ChildRectFromAnchorsAndPivot) {
  struct Case {
    const char* name;
    Vec2 parentSize, parentPivot, anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;  // in the parent's local space (origin at its pivot)
  };
  const Vec2 centre{0.5f, 0.5f};
  // Size is the anchors' span of the parent plus sizeDelta, so the inset row gives 720 - 40 = 680
  // by 1280 - 100 = 1180. In the top-left row the anchor lies at (-360, 640), the offset moves the
  // pivot to (-340, 610), and the box hangs 100 below it, so its y is 510. With the parent's pivot
  // at the bottom left, the centre is (100, 50) and a 20-unit box starts at (90, 40).
  const Case cases[] = {
      {"centred box", {720, 1280}, centre, centre, centre, centre, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
      {"offset box", {720, 1280}, centre, centre, centre, centre, {10, -20}, {100, 50}, {-40, -45, 100, 50}},
      {"stretch fills", {720, 1280}, centre, {0, 0}, {1, 1}, centre, {0, 0}, {0, 0}, {-360, -640, 720, 1280}},
      {"stretch with inset", {720, 1280}, centre, {0, 0}, {1, 1}, centre, {0, 0}, {-40, -100}, {-340, -590, 680, 1180}},
      {"top bar", {720, 1280}, centre, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {-360, 520, 720, 120}},
      {"top-left corner pivot",
       {720, 1280},
       centre,
       {0, 1},
       {0, 1},
       {0, 1},
       {20, -30},
       {100, 100},
       {-340, 510, 100, 100}},
      {"parent pivot bottom-left", {200, 100}, {0, 0}, centre, centre, centre, {0, 0}, {20, 20}, {90, 40, 20, 20}},
      {"right half", {400, 400}, centre, {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {0, -200, 200, 400}},
  };
  for (const Case& c : cases) {
    const Rect r =
        RectMath::ChildRect(c.parentSize, c.parentPivot, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.name;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.name;
  }
}

class RectTransforms : public UiScene {
 protected:
  RectTransform* Make(Node* parent, const char* name) { return parent->AddChild(name)->AddComponent<RectTransform>(); }
};

TEST_F(RectTransforms, LocalPositionIsThePivotRelativeToTheParentPivot) {
  RectTransform* panel = Make(canvas, "Panel");
  panel->SetAnchors({0.5f, 1}, {0.5f, 1});  // top edge
  panel->SetAnchoredPosition({0, -100});
  // The anchor sits on the canvas's top edge at 640, and 100 below it is 540.
  EXPECT_EQ(panel->node()->localPosition(), (Vec3{0, 540, 0}));
  // Tweens and game code move the local position; the anchored position follows.
  panel->node()->SetLocalPosition({30, 500, 0});
  // Worked back from the same anchor: 500 - 640 = -140.
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{30, -140}));
}

TEST_F(RectTransforms, AnchoredChildrenFollowAParentResize) {
  RectTransform* view = Make(canvas, "View");
  view->Stretch();
  RectTransform* title = Make(view->node(), "Title");
  title->SetAnchors({0.5f, 1}, {0.5f, 1});
  title->SetPivot({0.5f, 1});
  title->SetAnchoredPosition({0, -10});
  title->SetSize({200, 60});
  // The title's pivot is its top edge, 10 below the view's top at 640.
  EXPECT_FLOAT_EQ(title->node()->localPosition().y, 630);

  // Fitting the view to a safe area 100 units shorter at the top keeps the title 10 below it.
  view->SetAnchors({0, 0}, {1, 1180.0f / 1280.0f});
  driver.ui().UpdateLayout();
  EXPECT_EQ(title->anchoredPosition(), (Vec2{0, -10}));
  EXPECT_FLOAT_EQ(title->node()->localPosition().y, 590 - 10);
  EXPECT_FLOAT_EQ(view->node()->localPosition().y, -50) << "the view's pivot moved with its anchors";
  const Rect inView = title->rectInParent();
  // With the pivot on the title's top edge, that edge equals its local position of 580.
  EXPECT_FLOAT_EQ(inView.y + inView.height, 590 - 10);
}

TEST_F(RectTransforms, APositionSetAfterReparentingWins) {
  RectTransform* a = Make(canvas, "A");
  a->SetSize({400, 400});
  RectTransform* b = Make(canvas, "B");
  b->SetSize({200, 200});
  RectTransform* item = Make(a->node(), "Item");
  item->SetAnchors({0, 0}, {0, 0});
  item->SetAnchoredPosition({10, 10});
  // Settles the layout under the first parent, so that the later pass meets a finished position of
  // (10, 10) and a changed parent.
  driver.ui().UpdateLayout();
  // As a dialog opener does: move under a new parent, then place at local zero.
  item->node()->SetParent(b->node());
  // Must come after SetParent. If the next layout kept the old anchored (10, 10) instead, the item
  // would land at (-90, -90) in the new parent.
  item->node()->SetLocalPosition({0, 0, 0});
  driver.ui().UpdateLayout();
  EXPECT_EQ(item->node()->localPosition(), (Vec3{0, 0, 0}));
  // The anchor is the 200-unit parent's bottom-left corner at (-100, -100), so local zero is 100
  // away on both axes.
  EXPECT_EQ(item->anchoredPosition(), (Vec2{100, 100}));
}

TEST_F(RectTransforms, PixelsToAViewsLocalSpace) {
  driver.ui().Configure(1440, 2560);  // 2 px per unit
  RectTransform* view = Make(canvas, "View");
  view->SetAnchoredPosition({100, 50});
  view->node()->SetLocalScale({2, 2, 1});
  // Window centre is canvas (0, 0): 100 left of and 50 below the view's pivot, halved by its scale.
  EXPECT_EQ(driver.ui().PixelToLocal(view->node(), {720, 1280}), (Vec2{-50, -25}));
  // A null view asks for canvas space: 20 pixels right and 40 down become 10 units right and 20
  // down, with y turned upwards.
  EXPECT_EQ(driver.ui().PixelToLocal(nullptr, {720 + 20, 1280 + 40}), (Vec2{10, -20}));
}

TEST_F(RectTransforms, OffsetsAndSizeUnderStretch) {
  RectTransform* box = Make(canvas, "Box");
  box->SetAnchors({0, 0}, {1, 1});
  // Offsets are measured from each anchor corner. The lower corner goes to (-360 + 20, -640 + 40),
  // and the size shrinks to 720 - 40 by 1280 - 100.
  box->SetOffsets({20, 40}, {-20, -60});
  const Rect r = box->rectInParent();
  EXPECT_FLOAT_EQ(r.x, -340);
  EXPECT_FLOAT_EQ(r.y, -600);
  EXPECT_FLOAT_EQ(r.width, 680);
  EXPECT_FLOAT_EQ(r.height, 1180);
  box->SetSize({100, 100});
  EXPECT_EQ(box->size(), (Vec2{100, 100}));
  // SetSize asks for a final size, so under stretched anchors the delta has to take the parent
  // away: 100 - 720 = -620 and 100 - 1280 = -1180.
  EXPECT_EQ(box->sizeDelta(), (Vec2{-620, -1180}));
}

}  // namespace
}  // namespace engine::testing
