#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiSystem;

// Base of the components that fit their object to the screen: Fit runs when the object is
// created and again whenever the window takes a new size (desktop), so every fit starts from
// what the object's template made, not from the previous fit.
class ScreenFitted : public Component {
 protected:
  virtual void Fit(UiSystem& ui) = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  int token_ = 0;
};

}  // namespace engine
