#pragma once

#include "engine/core/Component.h"

namespace engine {

class InputRouter;

// Scales the distance a touch must travel before it counts as a drag to the screen's density,
// so that a drag takes the same finger travel on every screen: referencePixelDrag pixels at
// referenceDPI, proportionally more on denser screens (8 at 100 dpi, 34 at 420).
class AdaptingEventSystemDragThreshold : public Component {
 public:
  // The router whose threshold is set; the UI's own when left unset.
  InputRouter* eventSystem = nullptr;
  int referenceDPI = 100;
  float referencePixelDrag = 8;
  bool runOnAwake = true;

  // The threshold in whole pixels for a screen of this density.
  int PixelDragFor(float screenDpi) const;
  // Sets the router's threshold for a screen of this density.
  void UpdatePixelDrag(float screenDpi);

 protected:
  void Awake() override;
};

}  // namespace engine
