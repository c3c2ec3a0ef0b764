#include "engine/services/SeededRandom.h"

#include <algorithm>
#include <utility>

namespace engine {

uint64_t SeededRandom::Below(uint64_t span) {
  if (span == 0) return engine_();  // the full 64-bit range
  // Reject the top sliver that would make some results more likely than others.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t value;
  do {
    value = engine_();
  } while (value >= limit);
  return value % span;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int SeededRandom::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps so both ends can come out exactly.
  const uint64_t bits = engine_() >> 40;
  const double t = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
  const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
  float result = static_cast<float>(value);
  // Rounding to float must not step outside the requested interval.
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  if (result < lo) result = lo;
  if (result > hi) result = hi;
  return result;
}

}  // namespace engine
