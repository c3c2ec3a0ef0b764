#include "engine/ui/FullScreenSprite.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FullScreenSprite::Fit(UiSystem& ui) { Adapt(ScreenShape::Of(ui.scaler()), ui.scaler().canvasSize().y); }

void FullScreenSprite::Adapt(const ScreenShape& screen, float canvasHeight) {
  if (!based_) {
    baseScale_ = node()->localScale();
    basePosition_ = node()->localPosition();
    based_ = true;
  }
  const float b = screen.BandBottom(matchSafeArea), t = screen.BandTop(matchSafeArea);
  if (screen.aspect() >= ScreenShape::kDesignAspect) {
    node()->SetLocalScale({baseScale_.x * screen.WideFactor(), baseScale_.y, 1});
    node()->SetLocalPosition(basePosition_);
    return;
  }
  if (!matchHeight) {
    node()->SetLocalScale(baseScale_);
    node()->SetLocalPosition(basePosition_);
    return;
  }
  node()->SetLocalScale({baseScale_.x, (t - b) * baseScale_.y * screen.TallFactor(), 1});
  // The middle of the safe band, from the screen's middle: half the bottom band up, half the
  // top band down.
  node()->SetLocalPosition({0, (b - (1 - t)) * 0.5f * canvasHeight, basePosition_.z});
}

}  // namespace engine
