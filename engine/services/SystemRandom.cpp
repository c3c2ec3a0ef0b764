/*
 * Seeds the inherited 64-bit engine at construction from two random_device draws, one per half.
 */
#include "engine/services/SystemRandom.h"

#include <random>

namespace engine {

SystemRandom::SystemRandom() {
  std::random_device device;
  const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  engine_.seed(seed);
}

}  // namespace engine
