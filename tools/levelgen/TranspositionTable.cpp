#include "tools/levelgen/TranspositionTable.h"

#include <algorithm>
#include <atomic>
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

void TranspositionTable::Shrink() {
  slots = Slots();
  slotCount = std::min(kInitialSlots, maxSlots);
  slots = Allocate(slotCount);
  count = 0;
}

void TranspositionTable::Reserve(size_t keys) {
  size_t want = kInitialSlots;
  while (want < maxSlots && want / 10 * 7 < keys) want *= 2;
  if (want != slotCount) {
    slots = Slots();  // the old array goes before the new one is mapped
    slots = Allocate(want);
    slotCount = want;
  } else {
    Clear();
  }
  count = 0;
}

TranspositionTable::Insert TranspositionTable::AddShared(const PositionKey& key, bool canAdd) {
  // A slot is claimed by setting its last word (never 0 or 1 in a key: its top bit is set) to
  // kBusy, then filled, then published with the real last word; a reader that meets kBusy waits
  // for it, so it never compares a half-written key.
  constexpr uint64_t kBusy = 1;
  size_t i = Slot(key);
  for (size_t n = 0; n < slotCount; ++n, i = (i + 1) & (slotCount - 1)) {
    PositionKey& slot = slots[i];
    std::atomic_ref<uint64_t> last(slot[3]);
    uint64_t v = last.load(std::memory_order_acquire);
    if (v == 0) {
      if (!canAdd) return Insert::full;
      if (last.compare_exchange_strong(v, kBusy, std::memory_order_acq_rel)) {
        for (int w = 0; w < 3; ++w) std::atomic_ref<uint64_t>(slot[w]).store(key[w], std::memory_order_relaxed);
        last.store(key[3], std::memory_order_release);
        return Insert::added;
      }
      // Another thread claimed it first; `v` now holds what it wrote.
    }
    while (v == kBusy) v = last.load(std::memory_order_acquire);
    if (v != key[3]) continue;
    bool same = true;
    for (int w = 0; w < 3 && same; ++w)
      same = std::atomic_ref<uint64_t>(slot[w]).load(std::memory_order_relaxed) == key[w];
    if (same) return Insert::present;
  }
  return Insert::full;
}

void TranspositionTable::Clear() {
  std::memset(slots.get(), 0, slotCount * sizeof(PositionKey));
  count = 0;
}

}  // namespace levelgen
