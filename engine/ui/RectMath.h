#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

// The anchor rules of a layout rectangle, as pure functions. Positions are in the parent's
// local space, whose origin is the parent's pivot.
struct RectMath {
  // Size of a child: the anchored span of the parent plus the size delta.
  static Vec2 Size(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta);
  // Where a child's pivot lies when its anchored position is zero.
  static Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot);
  // The child's rectangle in the parent's local space.
  static Rect ChildRect(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 anchoredPosition, Vec2 sizeDelta);
  // A rectangle of the given size around its own pivot (the node's local rect).
  static Rect LocalRect(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

}  // namespace engine
