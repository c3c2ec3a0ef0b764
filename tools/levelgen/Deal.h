#pragma once
// One level-table line: the 52 card codes in dealing order (tableau pile by pile, then the
// stock with its last entry on top).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Card.h"

namespace levelgen {

class Deal {
 public:
  using Cards = std::array<uint8_t, kCards>;
  Cards cards{};

  // Parses "c1;c2;...;c52". On failure returns nothing and sets `error` to a readable reason.
  static std::optional<Deal> Parse(std::string_view line, std::string& error);
  // The line in table form, codes joined by ";".
  std::string ToLine() const;
  // Card at position `index` of tableau pile `pile` (0-based), bottom first.
  int TableauCard(int pile, int index) const;
  // Number of cards dealt to tableau pile `pile` (0-based): pile + 1.
  static int TableauSize(int pile) { return pile + 1; }
  bool operator==(const Deal&) const = default;
};

// A table file split the way the game splits it, keeping each line's number for messages.
struct TableLine {
  int number = 0;  // 1-based line number in the file
  std::string text;
};

// Splits a table text into lines ("\r\n" taken as "\n"). Empty lines are reported in `emptyLines`
// (a single final newline is not an empty line).
std::vector<TableLine> SplitTable(const std::string& text, std::vector<int>* emptyLines = nullptr);

}  // namespace levelgen
