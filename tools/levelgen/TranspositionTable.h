#pragma once
// Set of visited positions keyed by their exact 256-bit canonical encoding (no lossy hashing, so a
// position skipped as "seen" really was seen and a lost verdict stays a proof). It grows up to a
// byte budget and then refuses inserts instead of evicting.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace levelgen {

using PositionKey = std::array<uint64_t, 4>;

class TranspositionTable {
 public:
  enum class Insert { added, present, full };

  // `maxBytes` bounds the slot array; the table starts small and doubles on demand.
  explicit TranspositionTable(size_t maxBytes);
  // Adds `key` (never all zero) unless it is already there or the budget is spent.
  Insert Add(const PositionKey& key);
  // Forgets every key; keeps the allocated slots.
  void Clear();
  // Forgets every key and goes back to the starting size, returning the memory.
  void Shrink();

  // Several searches can share the table: Reserve sizes and clears it for about `keys` keys (up
  // to the byte budget), after which any number of threads may call AddShared at once (and nothing
  // else until they are done). A shared table does not grow and does not count: the callers keep
  // their total below SharedCapacity and pass `canAdd` false once it is reached, so that a new
  // key is answered "full".
  void Reserve(size_t keys);
  size_t SharedCapacity() const { return slotCount / 10 * 7; }
  Insert AddShared(const PositionKey& key, bool canAdd);
  size_t Size() const { return count; }
  // Bytes held by the slot array.
  size_t Bytes() const { return slotCount * sizeof(PositionKey); }

 private:
  struct FreeSlots {
    size_t bytes;  // of a mapping of its own, 0 for the heap
    void operator()(PositionKey* p) const;
  };
  using Slots = std::unique_ptr<PositionKey[], FreeSlots>;
  // A zeroed slot array; large ones on huge pages where the system allows, since every probe is
  // a random access and the translation misses of small pages cost as much as the probe.
  static Slots Allocate(size_t slotCount);
  bool Grow();
  size_t Slot(const PositionKey& key) const;

  Slots slots;
  size_t slotCount = 0;
  size_t count = 0;

  size_t maxSlots = 0;
};

}  // namespace levelgen
