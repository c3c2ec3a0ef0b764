#pragma once
// Deterministic random numbers for table generation: the same seed gives the same tables on every
// platform and standard library (no std:: distributions, whose output is implementation-defined).
#include <cstdint>

#include "tools/levelgen/Deal.h"

namespace levelgen {

class DealRandom {
 public:
  explicit DealRandom(uint64_t seed) : state(seed) {}
  // Next 64 random bits (SplitMix64).
  uint64_t Next();
  // Uniform integer in [0, bound), bound > 0, without modulo bias.
  uint32_t Below(uint32_t bound);
  // A uniformly shuffled deck in dealing order.
  Deal Shuffle();
  // The seed of the `index`-th independent stream derived from `seed`.
  static uint64_t StreamSeed(uint64_t seed, uint64_t index);

 private:
  uint64_t state;
};

}  // namespace levelgen
