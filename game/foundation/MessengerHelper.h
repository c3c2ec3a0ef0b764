#pragma once

#include "engine/core/Component.h"

// Empties the event bus when its object is disabled, which happens when the application shuts
// down (or a test scene is torn down). Its object survives scene changes.
class MessengerHelper : public engine::Component {
 public:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
};
