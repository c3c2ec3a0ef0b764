#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// What a frame has to repaint, from the difference between its draw list and the last one.
// Commands are matched by position: a list of the same length whose commands differ in a few
// places (a dragged card, a changed label) repaints only around those, old place and new.
// Changes far apart (a card under the finger, fish at the far sides) stay separate regions,
// up to kMaxRegions; nearer ones merge.
class DamageTracker {
 public:
  enum class Result { Nothing, Region, Everything };
  // Window-pixel bounds a command covers; previous says whether it is from the last frame.
  // False when the bounds cannot be known (then everything is repainted).
  using BoundsFn = std::function<bool(const DrawCommand&, bool previous, PixelRect&)>;

  // Separate regions a frame repaints at most; beyond, the closest ones merge.
  static constexpr size_t kMaxRegions = 4;

  // Compares list with the last one, fills regions (disjoint) for Result::Region, and
  // remembers list. The vector's storage is reused.
  Result Update(const DrawList& list, const BoundsFn& bounds, std::vector<PixelRect>& regions);
  // The same with one region around every change.
  Result Update(const DrawList& list, const BoundsFn& bounds, PixelRect& region);
  // The next frame repaints everything (new window surface, resize, first frame).
  void Invalidate() { valid_ = false; }
  // Past this share of the screen a full repaint is as cheap as a clipped one.
  void SetScreen(float width, float height) { screenWidth_ = width, screenHeight_ = height; }

  static bool Same(const DrawCommand& a, const DrawCommand& b);
  static PixelRect Union(const PixelRect& a, const PixelRect& b);
  static bool Intersects(const PixelRect& a, const PixelRect& b);
  // Adds a changed rectangle to disjoint regions: merged with every region it touches, and the
  // two whose union grows least merged while there are more than kMaxRegions.
  static void AddRegion(std::vector<PixelRect>& regions, PixelRect rect);

 private:
  // The part of r inside the screen (empty when none is).
  PixelRect OnScreen(const PixelRect& r) const;

  DrawList previous_;
  std::vector<PixelRect> scratch_;
  bool valid_ = false;
  float screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace engine
