#pragma once

#include "engine/services/SeededRandom.h"

namespace engine {

// The game's generator: seeded once from the system's entropy source, never by the game.
class SystemRandom : public SeededRandom {
 public:
  SystemRandom();
};

}  // namespace engine
