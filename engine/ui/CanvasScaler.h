#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class ScreenMatch { Width, Height };

// Maps the 720 x 1280 design screen onto a window of any size: one scale factor from window
// pixels to design units, matching the width or the height (chosen once at start).
// Canvas space has its origin at the window centre, y up; pixels have it top-left, y down.
class CanvasScaler {
 public:
  static constexpr float kDesignWidth = 720, kDesignHeight = 1280;

  // Width for screens narrower than 9:16 (tall phones), height otherwise.
  static ScreenMatch AutoMatch(int pixelWidth, int pixelHeight);

  // Sets the window size and match rule; the safe area defaults to the whole window.
  void Configure(int pixelWidth, int pixelHeight, ScreenMatch match);
  // Safe area in window pixels (top-left origin, y down), clamped to the window.
  void SetSafeArea(PixelRect safeArea);

  ScreenMatch match() const { return match_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Window pixels per design unit.
  float scale() const { return scale_; }
  // The window in design units (720 wide when matching width, 1280 high when matching height).
  Vec2 canvasSize() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
  // Safe area in window pixels, top-left origin.
  PixelRect safeAreaPixels() const { return safeArea_; }
  // Safe area in pixels measured from the window's bottom edge, as screen-fraction anchors want it.
  PixelRect safeAreaFromBottom() const;
  // Safe area in canvas space (design units, origin at the window centre, y up).
  Rect safeAreaDesign() const;

  Vec2 PixelToCanvas(Vec2 pixel) const;
  Vec2 CanvasToPixel(Vec2 canvas) const;

 private:
  int pixelWidth_ = 720, pixelHeight_ = 1280;
  ScreenMatch match_ = ScreenMatch::Height;
  float scale_ = 1;
  PixelRect safeArea_{0, 0, 720, 1280};
};

}  // namespace engine
