/*
 * Takes draws from the installed random service; without one a draw gives the middle of its range,
 * so Inclusive(0, 4) is 2 and Coin, with (0 + 1) / 2 = 0, is false.
 */
#include "game/aquarium/FishRandom.h"

#include "engine/services/Random.h"
#include "engine/services/Services.h"

namespace fish_random {

int Inclusive(int minInclusive, int maxInclusive) {
  engine::Random* random = engine::Services::Current().random;
  return random ? random->RangeInclusive(minInclusive, maxInclusive) : (minInclusive + maxInclusive) / 2;
}

float Uniform(float minInclusive, float maxInclusive) {
  engine::Random* random = engine::Services::Current().random;
  return random ? random->Range(minInclusive, maxInclusive) : (minInclusive + maxInclusive) * 0.5f;
}

bool Coin() { return Inclusive(0, 1) == 1; }

}  // namespace fish_random
