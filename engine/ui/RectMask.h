#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips the drawing and the pointer hits of its descendants to its own rect (scroll views).
// The clip is the axis-aligned window rectangle around the rect.
class RectMask : public UiBehaviour {
 public:
  RectMask() : UiBehaviour(UiKind::RectMask) {}
};

}  // namespace engine
