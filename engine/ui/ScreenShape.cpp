/*
 * Copies the scaler's pixel size and turns its safe area's origin and height into bottom and top
 * edges.
 */
#include "engine/ui/ScreenShape.h"

#include "engine/ui/CanvasScaler.h"

namespace engine {

ScreenShape ScreenShape::Of(const CanvasScaler& scaler) {
  ScreenShape shape;
  shape.width = static_cast<float>(scaler.pixelWidth());
  shape.height = static_cast<float>(scaler.pixelHeight());
  const PixelRect safe = scaler.safeAreaFromBottom();
  shape.safeBottom = safe.y;
  shape.safeTop = safe.y + safe.h;
  return shape;
}

}  // namespace engine
