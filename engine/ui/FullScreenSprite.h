#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ScreenFitted.h"
#include "engine/ui/ScreenShape.h"

namespace engine {

// Stretches a design-sized picture (720 x 1280 at scale one, centred on the screen) to fill
// the screen once it is created: wider screens widen it; taller ones, with matchHeight, make it
// as tall as the safe band (the whole screen without matchSafeArea) and centre it there.
class FullScreenSprite : public ScreenFitted {
 public:
  bool matchHeight = true;
  bool matchSafeArea = true;

  // Fits the picture to the screen, from the scale and position it had when first fitted.
  void Adapt(const ScreenShape& screen, float canvasHeight);

 protected:
  void Fit(UiSystem& ui) override;

 private:
  bool based_ = false;
  Vec3 baseScale_, basePosition_;
};

}  // namespace engine
