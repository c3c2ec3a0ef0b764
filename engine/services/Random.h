#pragma once

#include <cstdint>

namespace engine {

// The engine's uniform generator. The game never seeds it; tests do.
class Random {
 public:
  virtual ~Random() = default;
  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // Whole number in [minInclusive, maxInclusive].
  virtual int RangeInclusive(int minInclusive, int maxInclusive) = 0;
  // Float in [minInclusive, maxInclusive].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  virtual void Seed(uint64_t seed) = 0;
};

}  // namespace engine
