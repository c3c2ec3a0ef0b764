/*
 * Pins a node to its parent's top-left corner, sized from a pixel box.
 */
#include "engine/ui/PixelBox.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* PlaceInWindowPixels(Node* node, PixelRect box, float pixelsPerUnit) {
  RectTransform* rect = RectTransform::Of(node);
  if (!rect) rect = node->AddComponent<RectTransform>();
  // A scale of zero or less counts as 1, avoiding division by zero.
  const float unit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({box.w / unit, box.h / unit});
  rect->SetAnchoredPosition({box.x / unit, -box.y / unit});
  return rect;
}

}  // namespace engine
