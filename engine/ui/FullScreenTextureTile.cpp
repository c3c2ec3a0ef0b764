/*
 * Scales the node's rect from the size it had at the first fit: its width on screens at or above
 * the design aspect, its height on narrower ones when matchHeight is on.
 */
#include "engine/ui/FullScreenTextureTile.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FullScreenTextureTile::Fit(UiSystem& ui) { Adapt(ScreenShape::Of(ui.scaler())); }

void FullScreenTextureTile::Adapt(const ScreenShape& screen) {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  if (!based_) {
    // Captured once, so fitting again starts from the original size and the factors never
    // compound.
    baseSize_ = rect->size();
    based_ = true;
  }
  if (screen.aspect() >= ScreenShape::kDesignAspect) {
    rect->SetSize({baseSize_.x * screen.WideFactor(), baseSize_.y});
    return;
  }
  if (!matchHeight) {
    rect->SetSize(baseSize_);
    return;
  }
  const float b = screen.BandBottom(matchSafeArea), t = screen.BandTop(matchSafeArea);
  rect->SetSize({baseSize_.x, (t - b) * baseSize_.y * screen.TallFactor()});
}

}  // namespace engine
