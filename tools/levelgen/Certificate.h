#pragma once
// A won game as the game records it: every move as (from pile, to pile, count) in pile codes,
// draws as 0 -> 1 with the number of cards drawn, recycles as 1 -> 0 with the waste size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct CertMove {
  int from = 0;
  int to = 0;
  int count = 0;
  bool operator==(const CertMove&) const = default;
};

class Certificate {
 public:
  int line = 0;  // 1-based line of the deal in its table
  int draw = 1;
  std::vector<CertMove> moves;

  // "LINE DRAW from:to:count from:to:count ..."
  std::string ToText() const;
  // Reads ToText's form; on failure returns nothing and sets `error`.
  static std::optional<Certificate> Parse(std::string_view text, std::string& error);
};

}  // namespace levelgen
