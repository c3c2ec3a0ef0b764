/*
 * Nodes are always placed from remembered starting positions, so fitting again after a resize does
 * not compound the spread.
 */
#include "engine/ui/WideScreenAdaptation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ScreenShape.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void WideScreenAdaptation::Fit(UiSystem& ui) { Adapt(ScreenShape::Of(ui.scaler()).aspect()); }

void WideScreenAdaptation::Adapt(float aspect) {
  if (basePositions_.size() != objectsTransform.size()) {
    basePositions_.clear();
    // A null entry still takes a slot, which keeps both lists on the same index.
    for (const Ref<Node>& object : objectsTransform)
      basePositions_.push_back(object ? object->localPosition() : Vec3{});
  }
  // With the 9:16 design, an aspect of 0.75 gives r = 1.33, so x = 90 moves to 120.
  const float r = aspect / ScreenShape::kDesignAspect;
  const bool wide = r > 1;
  if (wide) Log::Info("WideScreenAdaptation");
  for (size_t i = 0; i < objectsTransform.size(); ++i) {
    Node* object = objectsTransform[i].Get();
    // A window made narrow again (desktop) gets the layout back.
    if (object)
      object->SetLocalPosition(wide ? Vec3{r * basePositions_[i].x, basePositions_[i].y, 0} : basePositions_[i]);
  }
}

}  // namespace engine
