#pragma once

#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

// What a frame has to repaint, from the difference between its draw list and the last one.
// Commands are matched by position: a list of the same length whose commands differ in a few
// places (a dragged card, a changed label) repaints only around those, old place and new.
class DamageTracker {
 public:
  enum class Result { Nothing, Region, Everything };
  // Window-pixel bounds a command covers; previous says whether it is from the last frame.
  // False when the bounds cannot be known (then everything is repainted).
  using BoundsFn = std::function<bool(const DrawCommand&, bool previous, PixelRect&)>;

  // Compares list with the last one, fills region for Result::Region, and remembers list.
  Result Update(const DrawList& list, const BoundsFn& bounds, PixelRect& region);
  // The next frame repaints everything (new window surface, resize, first frame).
  void Invalidate() { valid_ = false; }
  // Past this share of the screen a full repaint is as cheap as a clipped one.
  void SetScreen(float width, float height) { screenWidth_ = width, screenHeight_ = height; }

  static bool Same(const DrawCommand& a, const DrawCommand& b);
  static PixelRect Union(const PixelRect& a, const PixelRect& b);
  static bool Intersects(const PixelRect& a, const PixelRect& b);

 private:
  DrawList previous_;
  bool valid_ = false;
  float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
