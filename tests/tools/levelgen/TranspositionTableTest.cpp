#include "tools/levelgen/TranspositionTable.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace levelgen
