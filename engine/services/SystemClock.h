#pragma once

#include "engine/services/Clock.h"

namespace engine {

// The device's local date and time.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

}  // namespace engine
