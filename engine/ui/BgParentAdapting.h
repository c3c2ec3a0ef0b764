#pragma once

#include "engine/core/Component.h"

namespace engine {

// Keeps a full-screen container inside the safe area: once created it anchors its own rect to
// the safe area's fractions of the screen, so children laid out in it stay clear of notches
// and system bars.
class BgParentAdapting : public Component {
 public:
  void AdaptiveScreen();

 protected:
  void Awake() override { AdaptiveScreen(); }
};

}  // namespace engine
