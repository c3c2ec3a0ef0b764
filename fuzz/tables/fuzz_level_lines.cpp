/*
 * Takes arbitrary text through the level table's steps, from lines to integer fields to the deal
 * check, and traps when an accepted deal lacks a full deck.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/solitaire/DataLevelCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> fields;
  for (const std::string& line : DataLevelCsv::SplitLines(text)) {
    if (!DataLevelCsv::ParseFields(line, fields)) continue;
    if (!DataLevelCsv::IsDeal(fields)) continue;
    // Whatever passes must start with a whole deck: 52 distinct codes 0..51 (later fields are ignored).
    if (fields.size() < 52) __builtin_trap();
    std::vector<int> deck(fields.begin(), fields.begin() + 52);
    // After sorting, code i must sit at index i; a deck starting 0, 0, 2 traps at i = 1.
    std::sort(deck.begin(), deck.end());
    for (int i = 0; i < 52; ++i)
      if (deck[i] != i) __builtin_trap();
  }
  return 0;
}
