#pragma once

namespace engine {

class CanvasScaler;

// The screen as the adaptation components see it: its size in pixels and its safe area's
// bottom and top edges in pixels from the screen's bottom.
struct ScreenShape {
  // The design screen's aspect (9:16) and its inverse.
  static constexpr float kDesignAspect = 0.5625f;
  static constexpr float kDesignInverse = 1.7777778f;

  float width = 720, height = 1280;
  float safeBottom = 0, safeTop = 1280;

  static ScreenShape Of(const CanvasScaler& scaler);

  float aspect() const { return width / height; }
  // The safe area's edges as fractions of the height (b, t); 0 and 1 without matchSafeArea.
  float BandBottom(bool matchSafeArea) const { return matchSafeArea ? safeBottom / height : 0; }
  float BandTop(bool matchSafeArea) const { return matchSafeArea ? safeTop / height : 1; }
  // How much taller than the design the screen is, as a factor on design heights (H / W / 16:9).
  float TallFactor() const { return height / width / kDesignInverse; }
  // How much wider than the design the screen is, as a factor on design widths.
  float WideFactor() const { return aspect() / kDesignAspect; }
};

}  // namespace engine
