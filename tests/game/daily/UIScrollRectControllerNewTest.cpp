// The drag arbiter between a sideways outer view and a vertical inner list: the drag's first
// movement decides which view follows, and both take drags again after the release.
#include "game/daily/UIScrollRectControllerNew.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;

// The outer node gets the sideways view and the arbiter, while Inner fills it and scrolls a List
// 1200 high inside a frame 400 high. The arbiter is told about the list alone; the outer view is
// not assigned to it, yet the tests expect it to be switched too.
struct Views {
  Views() : driver(harness) {
    engine::Node* canvas = driver.ui().CreateCanvas("Canvas", 0);
    outerNode = engine::ui::Panel("Outer").Size(600, 400).Build(canvas);
    engine::Node* inner = engine::ui::Panel("Inner").Stretch().Build(outerNode);
    engine::ui::Panel("List").Size(600, 1200).Build(inner);
    outer = outerNode->AddComponent<engine::ScrollRect>();
    outer->SetAxes(true, false);
    list = inner->AddComponent<engine::ScrollRect>();
    list->SetAxes(false, true);
    list->SetContent(engine::RectTransform::Of(inner->Find("List")));
    arbiter = outerNode->AddComponent<UIScrollRectControllerNew>();
    arbiter->mScrollRect = list;
  }
  // The third member stays at 100, 100 whatever position is asked for, matching the point where
  // each drag in the test begins.
  PointerEvent At(Vec2 position) const { return PointerEvent{position, {}, {100, 100}, 0}; }

  // Must stay ahead of driver: members are built in declaration order, and driver's constructor
  // takes the harness.
  engine::testing::Harness harness;
  engine::testing::UiDriver driver;
  engine::Node* outerNode = nullptr;
  engine::ScrollRect* outer = nullptr;
  engine::ScrollRect* list = nullptr;
  UIScrollRectControllerNew* arbiter = nullptr;
};

TEST(UIScrollRectControllerNew, TheFirstMovementPicksTheView) {
  struct Case {
    const char* name;
    Vec2 to;
    bool outerFollows;
  };
  // Measured from 100, 100, the moves are 60 by 10, 10 by 60 and 40 by 40. The last is a tie, and
  // a tie goes to the list.
  for (const Case c :
       {Case{"sideways", {160, 110}, true}, Case{"down", {110, 160}, false}, Case{"diagonal", {140, 140}, false}}) {
    SCOPED_TRACE(c.name);
    Views views;
    views.arbiter->OnBeginDrag(views.At({100, 100}));
    EXPECT_EQ(views.arbiter->beginDragPosition, (Vec2{100, 100}));
    views.arbiter->OnDrag(views.At(c.to));
    EXPECT_EQ(views.outer->enabled(), c.outerFollows);
    EXPECT_EQ(views.list->enabled(), !c.outerFollows);
    EXPECT_EQ(views.list->dragging(), !c.outerFollows);
    // Once one view has it, later movement does not hand it over.
    views.arbiter->OnDrag(views.At({c.to.x + 5, c.to.y + 80}));
    // In the sideways case the drag now totals 65 across and 90 down, so a fresh comparison would
    // choose the list; the first choice has to hold.
    EXPECT_EQ(views.outer->enabled(), c.outerFollows);
    views.arbiter->OnEndDrag(views.At({c.to.x + 5, c.to.y + 80}));
    EXPECT_TRUE(views.outer->enabled());
    EXPECT_TRUE(views.list->enabled());
    EXPECT_FALSE(views.list->dragging());
    EXPECT_EQ(views.arbiter->beginDragPosition, (Vec2{}));
    EXPECT_EQ(views.arbiter->currentDragPosition, (Vec2{}));
  }
}

}  // namespace
