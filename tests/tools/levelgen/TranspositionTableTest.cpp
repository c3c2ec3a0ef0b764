#include "tools/levelgen/TranspositionTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace levelgen {
namespace {

PositionKey KeyOf(uint64_t n) { return {n * 0x9E3779B97F4A7C15ull, n, ~n, n | 1ull << 63}; }

// The table grows from small arrays to ones large enough for huge pages, and every key added on
// the way must still be found: a key lost while growing would let the search visit a position
// twice, one found that was never added would make a "lost" verdict wrong.
TEST(TranspositionTable, KeepsEveryKeyWhileGrowingAndRefusesOnceFull) {
  constexpr size_t kBudget = size_t{8} << 20;  // 256 K slots; growth passes the 2 MiB mark
  TranspositionTable table(kBudget);
  uint64_t added = 0;
  for (uint64_t n = 1;; ++n) {
    TranspositionTable::Insert r = table.Add(KeyOf(n));
    if (r == TranspositionTable::Insert::full) break;
    ASSERT_EQ(r, TranspositionTable::Insert::added) << "key " << n;
    added = n;
  }
  EXPECT_EQ(table.Size(), added);
  EXPECT_LE(table.Bytes(), kBudget);
  EXPECT_GT(table.Bytes(), kBudget / 4);
  // Once full, a known key is still told apart from a new one.
  for (uint64_t n : {uint64_t{1}, added / 2, added})
    EXPECT_EQ(table.Add(KeyOf(n)), TranspositionTable::Insert::present) << "key " << n;
  EXPECT_EQ(table.Add(KeyOf(added + 1)), TranspositionTable::Insert::full);
  // Keys that differ in a single word are different positions.
  PositionKey k = KeyOf(1);
  k[2] ^= 1;
  EXPECT_EQ(table.Add(k), TranspositionTable::Insert::full);

  table.Clear();
  EXPECT_EQ(table.Size(), 0u);
  EXPECT_EQ(table.Add(KeyOf(added)), TranspositionTable::Insert::added);
  EXPECT_EQ(table.Add(KeyOf(added)), TranspositionTable::Insert::present);
}

// Searches running side by side add to one table at once. Four threads add overlapping key
// ranges, each key by two of them: every key must be added exactly once (twice would let two
// searches each count a position as theirs, never would lose it), all are found afterwards, and
// the table still refuses new keys once it is full.
TEST(TranspositionTable, SharedAddsCountEveryKeyOnce) {
  TranspositionTable table(size_t{4} << 20);  // 128 K slots
  constexpr uint64_t kKeys = 40000, kThreads = 4;
  table.Reserve(kKeys);
  std::atomic<uint64_t> added{0}, present{0}, full{0};
  std::vector<std::thread> threads;
  for (uint64_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Thread t adds its own quarter and the next thread's, in opposite directions, so two threads
      // race for every key.
      for (uint64_t i = 0; i < kKeys / 2; ++i) {
        uint64_t n = (t * kKeys / 4 + (t % 2 ? kKeys / 2 - 1 - i : i)) % kKeys + 1;
        switch (table.AddShared(KeyOf(n), true)) {
          case TranspositionTable::Insert::added:
            ++added;
            break;
          case TranspositionTable::Insert::present:
            ++present;
            break;
          case TranspositionTable::Insert::full:
            ++full;
            break;
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(added.load(), kKeys);
  EXPECT_EQ(present.load(), kKeys);
  EXPECT_EQ(full.load(), 0u);
  for (uint64_t n = 1; n <= kKeys; ++n)
    ASSERT_EQ(table.AddShared(KeyOf(n), false), TranspositionTable::Insert::present) << n;
  // Reserve sized it for at least kKeys at 70 % load; once the callers say there is no room, a
  // new key is refused while known ones are still found.
  EXPECT_GE(table.SharedCapacity(), kKeys);
  EXPECT_LT(table.SharedCapacity(), table.Bytes() / sizeof(PositionKey));
  EXPECT_EQ(table.AddShared(KeyOf(kKeys + 1), false), TranspositionTable::Insert::full);
  EXPECT_EQ(table.AddShared(KeyOf(kKeys / 2), false), TranspositionTable::Insert::present);
  // Reserve starts over.
  table.Reserve(10);
  EXPECT_EQ(table.AddShared(KeyOf(1), true), TranspositionTable::Insert::added);
}

}  // namespace
}  // namespace levelgen
