#pragma once
// The par table kept next to a level table: for each of its lines, a short winning line and its
// length in card moves (draws and recycles not counted). The level table itself stays as it is.
//
//   levelgen par 1
//   LINE DRAW PAR from:to:count from:to:count ...
//
// LINE is the 1-based line of the level table, DRAW the cards per draw the line is played with.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Certificate.h"

namespace levelgen {

struct ParEntry {
  int line = 0;
  int draw = 1;
  int par = 0;
  std::vector<CertMove> moves;
  bool operator==(const ParEntry&) const = default;
};

class ParTable {
 public:
  static constexpr std::string_view kHeader = "levelgen par 1";

  static std::string ToText(const std::vector<ParEntry>& entries);
  // Reads ToText's form; on failure returns nothing and sets `error` to "LINE: reason".
  static std::optional<std::vector<ParEntry>> Parse(std::string_view text, std::string& error);
};

}  // namespace levelgen
