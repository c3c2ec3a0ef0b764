/*
 * Stores a graphic's tint and asks for a redraw only when the colour differs.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  MarkDirty();
}

}  // namespace engine
