#include "tools/levelgen/TranspositionTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace levelgen {

namespace {
constexpr size_t kInitialSlots = size_t{1} << 14;
constexpr size_t kHugePage = size_t{2} << 20;
bool IsEmpty(const PositionKey& k) { return (k[0] | k[1] | k[2] | k[3]) == 0; }
bool Same(const PositionKey& a, const PositionKey& b) {
  return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}
}  // namespace

void TranspositionTable::FreeSlots::operator()(PositionKey* p) const {
#if defined(__linux__)
  if (bytes) {
    munmap(p, bytes);
    return;
  }
#endif
  std::free(p);
}

TranspositionTable::Slots TranspositionTable::Allocate(size_t n) {
  size_t bytes = n * sizeof(PositionKey);
#if defined(__linux__)
  if (bytes >= kHugePage) {
    // A mapping of its own, cut to huge-page alignment (sizes are powers of two, so it is a whole
    // number of huge pages): it comes zeroed, and goes back to the system when freed.
    void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    uintptr_t start = reinterpret_cast<uintptr_t>(raw), aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (size_t tail = start + kHugePage - aligned) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
#if defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // only a hint: small pages work the same
#endif
    return Slots(reinterpret_cast<PositionKey*>(aligned), FreeSlots{bytes});
  }
#endif
  void* p = std::calloc(n, sizeof(PositionKey));
  if (!p) throw std::bad_alloc();
  return Slots(static_cast<PositionKey*>(p), FreeSlots{0});
}

TranspositionTable::TranspositionTable(size_t maxBytes) {
  maxSlots = kInitialSlots;
  while (maxSlots * 2 * sizeof(PositionKey) <= maxBytes) maxSlots *= 2;
  slotCount = std::min(kInitialSlots, maxSlots);
  slots = Allocate(slotCount);
}

size_t TranspositionTable::Slot(const PositionKey& key) const {
  uint64_t h = key[0] * 0x9E3779B97F4A7C15ull;
  h ^= (key[1] + (h >> 29)) * 0xBF58476D1CE4E5B9ull;
  h ^= (key[2] + (h >> 31)) * 0x94D049BB133111EBull;
  h ^= (key[3] + (h >> 27)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 32;
  return static_cast<size_t>(h) & (slotCount - 1);
}

bool TranspositionTable::Grow() {
  if (slotCount >= maxSlots) return false;
  Slots old = Allocate(slotCount * 2);
  old.swap(slots);
  size_t oldCount = slotCount;
  slotCount *= 2;
  for (size_t n = 0; n < oldCount; ++n) {
    const PositionKey& k = old[n];
    if (IsEmpty(k)) continue;
    size_t i = Slot(k);
    while (!IsEmpty(slots[i])) i = (i + 1) & (slotCount - 1);
    slots[i] = k;
  }
  return true;
}

TranspositionTable::Insert TranspositionTable::Add(const PositionKey& key) {
  // Linear probing stays short below 70 % load.
  if ((count + 1) * 10 > slotCount * 7 && !Grow()) {
    // Full: still answer "present" for known keys so the caller can tell the two apart.
    size_t i = Slot(key);
    for (size_t n = 0; n < slotCount && !IsEmpty(slots[i]); ++n, i = (i + 1) & (slotCount - 1))
      if (Same(slots[i], key)) return Insert::present;
    return Insert::full;
  }
  size_t i = Slot(key);
  while (!IsEmpty(slots[i])) {
    if (Same(slots[i], key)) return Insert::present;
    i = (i + 1) & (slotCount - 1);
  }
  slots[i] = key;
  ++count;
  return Insert::added;
}

void TranspositionTable::Clear() {
  std::memset(slots.get(), 0, slotCount * sizeof(PositionKey));
  count = 0;
}

}  // namespace levelgen
