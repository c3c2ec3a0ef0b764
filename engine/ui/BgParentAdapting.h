#pragma once

#include "engine/ui/ScreenFitted.h"

namespace engine {

// Keeps a full-screen container inside the safe area: once created it anchors its own rect to
// the safe area's fractions of the screen, so children laid out in it stay clear of notches
// and system bars.
class BgParentAdapting : public ScreenFitted {
 public:
  void AdaptiveScreen();

 protected:
  void Fit(UiSystem&) override { AdaptiveScreen(); }
};

}  // namespace engine
