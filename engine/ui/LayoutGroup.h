#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
};

// Base of the layout groups: places the node's active children that have a RectTransform
// inside its rect, minus the padding, in the layout pass before drawing (and on Apply).
// Children are anchored to the group's upper-left corner; their pivots are respected.
class LayoutGroup : public UiBehaviour {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(Padding padding);
  // Where the block of children sits when it is smaller than the room (UpperLeft default).
  TextAlign childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAlign alignment);

  // Positions the children now (the layout pass calls it every drawn frame; cheap and
  // without side effects when nothing moved).
  virtual void Apply() = 0;

  // Horizontal and vertical alignment fractions of an alignment: 0 left/top .. 1 right/bottom.
  static float AlignX(TextAlign alignment);
  static float AlignY(TextAlign alignment);

 protected:
  LayoutGroup() : UiBehaviour(UiKind::LayoutGroup) {}
  // The active children with a RectTransform, in sibling order (reused storage).
  const std::vector<RectTransform*>& LayoutChildren();
  // Places child with its upper-left corner at offset (x right, y down) from the group's
  // upper-left corner, at the given size.
  static void PlaceChild(RectTransform& child, Vec2 offset, Vec2 size);
  // Size of the group's own rect.
  Vec2 GroupSize() const;
  void Changed() const { MarkDirty(); }

 private:
  Padding padding_;
  TextAlign childAlignment_ = TextAlign::UpperLeft;
  std::vector<RectTransform*> children_;
};

}  // namespace engine
