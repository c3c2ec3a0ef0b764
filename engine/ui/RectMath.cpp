/*
 * Places a child rectangle from its anchors, pivot and size delta, treating x and y separately;
 * ChildRect combines the size and the pivot reference.
 */
#include "engine/ui/RectMath.h"

namespace engine {

Vec2 RectMath::Size(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta) {
  return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

// With a parent 200 wide, parent pivot 0.5, anchors 0 and 1 and child pivot 0.25, the anchor is
// 0.25 and the result (0.25 - 0.5) * 200 = -50.
Vec2 RectMath::AnchorReference(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  const Vec2 anchor = {Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {(anchor.x - parentPivot.x) * parentSize.x, (anchor.y - parentPivot.y) * parentSize.y};
}

Rect RectMath::ChildRect(Vec2 parentSize, Vec2 parentPivot, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 anchoredPosition, Vec2 sizeDelta) {
  const Vec2 size = Size(parentSize, anchorMin, anchorMax, sizeDelta);
  const Vec2 pivotAt = AnchorReference(parentSize, parentPivot, anchorMin, anchorMax, pivot) + anchoredPosition;
  return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
