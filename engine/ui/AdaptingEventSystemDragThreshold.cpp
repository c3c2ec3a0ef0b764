/*
 * Turns a screen density into a whole-pixel drag threshold and hands it to an input router, once
 * at Awake and again on each UpdatePixelDrag call.
 */
#include "engine/ui/AdaptingEventSystemDragThreshold.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int AdaptingEventSystemDragThreshold::PixelDragFor(float screenDpi) const {
  // Without a positive reference density the distance is used unscaled, which also avoids a
  // division by zero.
  if (referenceDPI <= 0) return static_cast<int>(std::lround(referencePixelDrag));
  return static_cast<int>(std::lround(referencePixelDrag * (screenDpi / static_cast<float>(referenceDPI))));
}

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
  if (!eventSystem) {
    Log::Warning(
        "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script");
    return;
  }
  eventSystem->SetDragThreshold(static_cast<float>(PixelDragFor(screenDpi)));
}

void AdaptingEventSystemDragThreshold::Awake() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  if (!eventSystem && ui) eventSystem = &ui->input();
  if (!runOnAwake) return;
  // With no UI system the reference density stands in for the screen's, so the factor is 1.
  UpdatePixelDrag(ui ? ui->screenDpi() : static_cast<float>(referenceDPI));
}

}  // namespace engine
