#pragma once

#include <random>

#include "engine/services/Random.h"

namespace engine {

// A reproducible generator: the same seed gives the same sequence on every platform, because
// the draws are built from raw engine output rather than the library's distributions.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed = 1) : engine_(seed) {}

  int Range(int minInclusive, int maxExclusive) override;
  int RangeInclusive(int minInclusive, int maxInclusive) override;
  float Range(float minInclusive, float maxInclusive) override;
  void Seed(uint64_t seed) override { engine_.seed(seed); }

 protected:
  std::mt19937_64 engine_;

 private:
  // Uniform in [0, span) without modulo bias.
  uint64_t Below(uint64_t span);
};

}  // namespace engine
