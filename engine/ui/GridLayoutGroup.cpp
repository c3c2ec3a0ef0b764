/*
 * Arranges the group's children in equal cells. Grid() turns a child count into columns and rows,
 * from a fixed constraint or from the room inside the padding. Apply() uses that result to fit the
 * group's height if asked, align the whole block and place each child, while columns() and rows()
 * report it for the current children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetCellSize(Vec2 size) {
  if (size == cellSize_) return;
  cellSize_ = size;
  Changed();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Changed();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
  constraint_ = constraint;
  // Grid() divides by this count, so zero must not get through.
  constraintCount_ = std::max(1, count);
  Changed();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
  startAxis_ = axis;
  Changed();
}

void GridLayoutGroup::SetFitHeight(bool on) {
  fitHeight_ = on;
  Changed();
}

// An empty group counts as one child, so both results are at least 1 and Apply() can divide by
// them.
void GridLayoutGroup::Grid(size_t count, int& columns, int& rows) const {
  const int n = static_cast<int>(std::max<size_t>(count, 1));
  const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = std::min(constraintCount_, n);
    // Rounds up: 5 children in 3 columns give (5 + 3 - 1) / 3 = 2 rows.
    rows = ceilDiv(n, constraintCount_);
    return;
  }
  if (constraint_ == Constraint::FixedRowCount) {
    rows = std::min(constraintCount_, n);
    columns = ceilDiv(n, constraintCount_);
    return;
  }
  // Flexible: as many cells as fit across (down, for a vertical start axis), at least one.
  const Vec2 room = GroupSize() - Vec2{padding().left + padding().right, padding().top + padding().bottom};
  if (startAxis_ == Axis::Horizontal) {
    const float step = cellSize_.x + spacing_.x;
    // The last cell needs no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
    // down to one cell fewer. A step of zero or less puts all children on one line.
    const int fit = step > 0 ? static_cast<int>(std::floor((room.x + spacing_.x + 0.001f) / step)) : n;
    columns = std::clamp(fit, 1, n);
    rows = ceilDiv(n, columns);
  } else {
    const float step = cellSize_.y + spacing_.y;
    const int fit = step > 0 ? static_cast<int>(std::floor((room.y + spacing_.y + 0.001f) / step)) : n;
    rows = std::clamp(fit, 1, n);
    columns = ceilDiv(n, rows);
  }
}

int GridLayoutGroup::columns() {
  int c = 1, r = 1;
  Grid(LayoutChildren().size(), c, r);
  return c;
}

int GridLayoutGroup::rows() {
  int c = 1, r = 1;
  Grid(LayoutChildren().size(), c, r);
  return r;
}

void GridLayoutGroup::Apply() {
  const std::vector<RectTransform*>& children = LayoutChildren();
  int columns = 1, rows = 1;
  Grid(children.size(), columns, rows);
  // Comes before the return for no children, so an empty group still gets the height of one row.
  if (fitHeight_) {
    if (RectTransform* own = RectTransform::Of(node())) {
      const float height = padding().top + padding().bottom + rows * cellSize_.y + std::max(0, rows - 1) * spacing_.y;
      own->SetSize({own->size().x, height});
    }
  }
  if (children.empty()) return;
  const Vec2 block = {columns * cellSize_.x + (columns - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y};
  const Vec2 room = GroupSize() - Vec2{padding().left + padding().right, padding().top + padding().bottom};
  // The alignment factor shares out the room the block leaves over; that remainder is negative
  // when the block is larger than the room.
  const Vec2 start = {padding().left + (room.x - block.x) * AlignX(childAlignment()),
                      padding().top + (room.y - block.y) * AlignY(childAlignment())};
  for (size_t i = 0; i < children.size(); ++i) {
    const int index = static_cast<int>(i);
    // Child 4 in a 3-column horizontal grid lands in column 1, row 1; with a vertical start axis
    // and 2 rows it lands in column 2, row 0.
    const int column = startAxis_ == Axis::Horizontal ? index % columns : index / rows;
    const int row = startAxis_ == Axis::Horizontal ? index / columns : index % rows;
    PlaceChild(*children[i],
               {start.x + column * (cellSize_.x + spacing_.x), start.y + row * (cellSize_.y + spacing_.y)}, cellSize_);
  }
}

}  // namespace engine
