#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row (horizontal) or one column (vertical), spaced evenly. Each child keeps
// its own size unless the group controls it: along the line a controlled child takes its
// preferred size (a text's measured width, else its own), across it fills the room.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  // Size children along the line to their preferred size.
  bool controlChildSizeAlong() const { return controlAlong_; }
  // Stretch children across the line to the room.
  bool controlChildSizeAcross() const { return controlAcross_; }
  void SetControlChildSize(bool along, bool across);
  // Share leftover room along the line equally between the children's slots.
  bool forceExpand() const { return forceExpand_; }
  void SetForceExpand(bool on);
  // Grow or shrink the group along the line to fit its children (scroll-view content).
  bool fitSize() const { return fitSize_; }
  void SetFitSize(bool on);

  void Apply() override;

 protected:
  explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  float PreferredAlong(const RectTransform& child) const;

  bool horizontal_;
  float spacing_ = 0;
  bool controlAlong_ = false, controlAcross_ = false;
  bool forceExpand_ = false;
  bool fitSize_ = false;
};

}  // namespace engine
