#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ScreenFitted.h"
#include "engine/ui/ScreenShape.h"

namespace engine {

// Sizes a picture (a strip, or a texture that repeats: Image::SetTileSize) to the screen once
// it is created: wider screens make it proportionally wider; taller ones, with matchHeight, make
// it as tall in proportion as the safe band (the whole screen without matchSafeArea).
class FullScreenTextureTile : public ScreenFitted {
 public:
  bool matchHeight = true;
  bool matchSafeArea = true;

  // Resizes the picture's rect, from the size it had when first fitted.
  void Adapt(const ScreenShape& screen);

 protected:
  void Fit(UiSystem& ui) override;

 private:
  bool based_ = false;
  Vec2 baseSize_;
};

}  // namespace engine
