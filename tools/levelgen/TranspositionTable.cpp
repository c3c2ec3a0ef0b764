#include "tools/levelgen/TranspositionTable.h"

#include <algorithm>

namespace levelgen {

namespace {
constexpr size_t kInitialSlots = size_t{1} << 14;
bool IsEmpty(const PositionKey& k) { return (k[0] | k[1] | k[2] | k[3]) == 0; }
bool Same(const PositionKey& a, const PositionKey& b) {
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}
}  // namespace

TranspositionTable::TranspositionTable(size_t maxBytes) {
  maxSlots = kInitialSlots;
  while (maxSlots * 2 * sizeof(PositionKey) <= maxBytes) maxSlots *= 2;
  slots.assign(std::min(kInitialSlots, maxSlots), PositionKey{});
}

size_t TranspositionTable::Slot(const PositionKey& key) const {
  uint64_t h = key[0] * 0x9E3779B97F4A7C15ull;
  h ^= (key[1] + (h >> 29)) * 0xBF58476D1CE4E5B9ull;
  h ^= (key[2] + (h >> 31)) * 0x94D049BB133111EBull;
  h ^= (key[3] + (h >> 27)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  return static_cast<size_t>(h) & (slots.size() - 1);
}

bool TranspositionTable::Grow() {
  if (slots.size() >= maxSlots) return false;
  std::vector<PositionKey> old(slots.size() * 2, PositionKey{});
  old.swap(slots);
  for (const PositionKey& k : old) {
    if (IsEmpty(k)) continue;
    size_t i = Slot(k);
    while (!IsEmpty(slots[i])) i = (i + 1) & (slots.size() - 1);
    slots[i] = k;
  }
  return true;
}

TranspositionTable::Insert TranspositionTable::Add(const PositionKey& key) {
  // Linear probing stays short below 70 % load.
  if ((count + 1) * 10 > slots.size() * 7 && !Grow()) {
    // Full: still answer "present" for known keys so the caller can tell the two apart.
    size_t i = Slot(key);
    for (size_t n = 0; n < slots.size() && !IsEmpty(slots[i]); ++n, i = (i + 1) & (slots.size() - 1))
      if (Same(slots[i], key)) return Insert::present;
    return Insert::full;
  }
  size_t i = Slot(key);
  while (!IsEmpty(slots[i])) {
    if (Same(slots[i], key)) return Insert::present;
    i = (i + 1) & (slots.size() - 1);
  }
  slots[i] = key;
  ++count;
  return Insert::added;
}

void TranspositionTable::Clear() {
  std::fill(slots.begin(), slots.end(), PositionKey{});
  count = 0;
}

}  // namespace levelgen
