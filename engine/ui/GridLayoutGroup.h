#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled row by row (or column by column) from the
// upper-left corner. The number of columns follows the width unless a constraint fixes the
// columns or rows.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size);
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  Constraint constraint() const { return constraint_; }
  int constraintCount() const { return constraintCount_; }
  // count is clamped to at least 1.
  void SetConstraint(Constraint constraint, int count = 1);
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  // Grow or shrink the group's own height to fit its rows (scroll-view content).
  bool fitHeight() const { return fitHeight_; }
  void SetFitHeight(bool on);

  // Columns and rows the current children take.
  int columns();
  int rows();

  void Apply() override;

 private:
  void Grid(size_t count, int& columns, int& rows) const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
  Axis startAxis_ = Axis::Horizontal;
  bool fitHeight_ = false;
};

}  // namespace engine
