/*
 * Fills layout groups with small children, runs a frame so that the layout takes effect, and
 * checks where the children end up and how large they and the group become. MakeGroup builds the
 * group and its children for all three kinds of layout, and Corner turns a child's rectangle into
 * an offset from the group's upper-left corner. Expected values can therefore be read as distances
 * to the right and down, independent of where the group stands on the canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

class Layouts : public UiScene {
 protected:
  // A 400 x 300 group (upper-left corner at canvas (-200, 150)) with n children of 10 x 10.
  template <class Group>
  Group* MakeGroup(int children) {
    Node* node = canvas->AddChild("Group");
    node->AddComponent<RectTransform>()->SetSize({400, 300});
    auto* group = node->AddComponent<Group>();
    for (int i = 0; i < children; ++i) {
      // Children are named C0, C1 and so on, but the tests address them by index, which is also
      // their layout order.
      Node* child = node->AddChild("C" + std::to_string(i));
      child->AddComponent<RectTransform>()->SetSize({10, 10});
    }
    return group;
  }
  // Upper-left corner of child i relative to the group's own upper-left corner (x right, y down).
  static Vec2 Corner(Node* group, size_t i) {
    const Rect r = RectTransform::Of(group->GetChild(i))->rectInParent();
    const Rect g = RectTransform::Of(group)->rect();
    // Rectangles have y pointing up, so the top edge is y + height. In a group whose top is at
    // 150, a 10 high child at y = 134 has its top at 144 and gives 6.
    return {r.x - g.x, (g.y + g.height) - (r.y + r.height)};
  }
};

TEST_F(Layouts, GridCellPositions) {
  struct Case {
    const char* name;
    int count;
    Vec2 cell, spacing;
    Padding padding;
    TextAlign align;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    std::vector<Vec2> corners;
  };
  using C = GridLayoutGroup::Constraint;
  // Flexible puts as many cells in a row as fit: three take 100 * 3 + 10 * 2 = 320 of 400, a
  // fourth would need 430. Padding is left, right, top, bottom. Three fixed rows for three
  // children leave one column. The centred block is 200 x 100, so it starts at ((400 - 200) / 2,
  // (300 - 100) / 2) = (100, 100).
  const Case cases[] = {
      {"flexible fills rows",
       5,
       {100, 50},
       {10, 5},
       {},
       TextAlign::UpperLeft,
       C::Flexible,
       1,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {"padding shifts the start",
       2,
       {100, 50},
       {0, 0},
       {20, 0, 30, 0},
       TextAlign::UpperLeft,
       C::Flexible,
       1,
       {{20, 30}, {120, 30}}},
      {"fixed columns",
       4,
       {50, 50},
       {10, 10},
       {},
       TextAlign::UpperLeft,
       C::FixedColumnCount,
       2,
       {{0, 0}, {60, 0}, {0, 60}, {60, 60}}},
      {"fixed rows fill row by row",
       3,
       {50, 50},
       {0, 0},
       {},
       TextAlign::UpperLeft,
       C::FixedRowCount,
       3,
       {{0, 0}, {0, 50}, {0, 100}}},
      {"centred block",
       2,
       {100, 100},
       {0, 0},
       {},
       TextAlign::MiddleCenter,
       C::FixedColumnCount,
       2,
       {{100, 100}, {200, 100}}},
      {"lower right", 1, {100, 100}, {0, 0}, {}, TextAlign::LowerRight, C::Flexible, 1, {{300, 200}}},
  };
  for (const Case& c : cases) {
    auto* grid = MakeGroup<GridLayoutGroup>(c.count);
    grid->SetCellSize(c.cell);
    grid->SetSpacing(c.spacing);
    grid->SetPadding(c.padding);
    grid->SetChildAlignment(c.align);
    grid->SetConstraint(c.constraint, c.constraintCount);
    harness.RunFrame();
    for (size_t i = 0; i < c.corners.size(); ++i) {
      const Vec2 at = Corner(grid->node(), i);
      EXPECT_NEAR(at.x, c.corners[i].x, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(at.y, c.corners[i].y, 1e-3) << c.name << " child " << i;
      EXPECT_EQ(RectTransform::Of(grid->node()->GetChild(i))->size(), c.cell) << c.name;
    }
    // The group is removed and a frame run, so that the next case starts without it.
    grid->node()->Destroy();
    harness.RunFrame();
  }
}

TEST_F(Layouts, GridSkipsInactiveChildrenAndFitsItsHeight) {
  auto* grid = MakeGroup<GridLayoutGroup>(5);
  grid->SetCellSize({100, 40});
  grid->SetSpacing({0, 10});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
  grid->SetFitHeight(true);
  // Four active children in two columns make two rows; counting the hidden one would make three,
  // and a height of 140 instead of 90.
  grid->node()->GetChild(0)->SetActive(false);
  harness.RunFrame();
  EXPECT_EQ(grid->rows(), 2);
  EXPECT_FLOAT_EQ(RectTransform::Of(grid->node())->size().y, 40 + 10 + 40);
  // Child 1 takes the first cell.
  const Rect first = RectTransform::Of(grid->node()->GetChild(1))->rectInParent();
  EXPECT_FLOAT_EQ(first.x, -200);
}

TEST_F(Layouts, HorizontalRowWithSpacingAlignmentAndTextWidths) {
  auto* row = MakeGroup<HorizontalLayoutGroup>(3);
  row->SetSpacing(10);
  row->SetPadding({5, 5, 0, 0});
  row->SetChildAlignment(TextAlign::MiddleCenter);
  RectTransform::Of(row->node()->GetChild(1))->SetSize({40, 20});
  harness.RunFrame();
  // 10 + 10 + 40 + 10 + 10 = 80 wide block, centred in 390 of room: starts at 5 + 155.
  EXPECT_FLOAT_EQ(Corner(row->node(), 0).x, 160);
  // Each child starts after the previous width plus spacing: 160 + 10 + 10 = 180, then 180 + 40 +
  // 10 = 230.
  EXPECT_FLOAT_EQ(Corner(row->node(), 1).x, 180);
  EXPECT_FLOAT_EQ(Corner(row->node(), 2).x, 230);
  EXPECT_FLOAT_EQ(Corner(row->node(), 1).y, 140) << "centred across: (300 - 20) / 2";

  // Controlled widths come from the labels' measured widths (0.55 em per Latin letter).
  Text* label = row->node()->GetChild(0)->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetText("OK");
  // Widths are controlled but heights are not. The label is 2 * 0.55 * 20 = 22 wide, and with left
  // alignment the next child follows padding, label and spacing.
  row->SetControlChildSize(true, false);
  row->SetChildAlignment(TextAlign::UpperLeft);
  harness.RunFrame();
  EXPECT_FLOAT_EQ(RectTransform::Of(row->node()->GetChild(0))->size().x, 22);
  EXPECT_FLOAT_EQ(Corner(row->node(), 1).x, 5 + 22 + 10);
}

TEST_F(Layouts, HorizontalForceExpandSharesTheRoom) {
  auto* row = MakeGroup<HorizontalLayoutGroup>(2);
  // Two empty children share 400 equally, 200 each. Controlling both axes also stretches them to
  // the full height of 300.
  row->SetForceExpand(true);
  row->SetControlChildSize(true, true);
  harness.RunFrame();
  EXPECT_EQ(RectTransform::Of(row->node()->GetChild(0))->size(), (Vec2{200, 300}));
  EXPECT_FLOAT_EQ(Corner(row->node(), 1).x, 200);
}

TEST_F(Layouts, VerticalColumnTopDown) {
  auto* column = MakeGroup<VerticalLayoutGroup>(3);
  column->SetSpacing(4);
  column->SetPadding({0, 0, 6, 0});
  column->SetFitSize(true);
  harness.RunFrame();
  EXPECT_FLOAT_EQ(Corner(column->node(), 0).y, 6);
  // Each child adds 10 of height and 4 of spacing, so the third starts two steps of 14 below the
  // top padding of 6.
  EXPECT_FLOAT_EQ(Corner(column->node(), 2).y, 6 + 2 * 14);
  // The fitted height is the top padding, three children and the two gaps between them: 6 + 30 + 8
  // = 44. No gap follows the last child.
  EXPECT_FLOAT_EQ(RectTransform::Of(column->node())->size().y, 6 + 30 + 8);
}

}  // namespace
}  // namespace engine::testing
