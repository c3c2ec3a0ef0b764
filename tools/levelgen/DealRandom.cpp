/*
 * Shuffles decks from a 64-bit state that every Next call advances, so the order of calls decides
 * the results. StreamSeed gives an index its own starting state, so one deal can be made without
 * those before it.
 */
#include "tools/levelgen/DealRandom.h"

namespace levelgen {

uint64_t DealRandom::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t DealRandom::Below(uint32_t bound) {
  // Rejection keeps every value equally likely.
  uint32_t limit = static_cast<uint32_t>(-bound) % bound;
  while (true) {
    uint64_t m = (Next() >> 32) * uint64_t{bound};
    // For bound 3 the limit is 2^32 mod 3 = 1, so only a low half of 0 is drawn again.
    if (static_cast<uint32_t>(m) >= limit) return static_cast<uint32_t>(m >> 32);
  }
}

Deal DealRandom::Shuffle() {
  Deal deal;
  for (int i = 0; i < 52; ++i) deal.cards[i] = static_cast<uint8_t>(i);
  // Position i may swap with itself; leaving that out would make some orders impossible.
  for (int i = 51; i > 0; --i) {
    uint32_t j = Below(static_cast<uint32_t>(i + 1));
    std::swap(deal.cards[i], deal.cards[j]);
  }
  return deal;
}

uint64_t DealRandom::StreamSeed(uint64_t seed, uint64_t index) {
  DealRandom r(seed ^ (index * 0xD1B54A32D192ED03ull));
  r.Next();
  return r.Next();
}

}  // namespace levelgen
