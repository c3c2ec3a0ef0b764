/*
 * Parses a table line into a deal, writes a deal back as a line, and splits a whole table text
 * into numbered lines. A parsed deal holds each code from 0 to 51 exactly once: the field count,
 * the range test and the set of seen codes enforce that together, and the first problem met ends
 * the parse. SplitTable keeps line numbers so that a caller can place a Parse error in its file.
 */
#include "tools/levelgen/Deal.h"

#include <bitset>

namespace levelgen {

std::optional<Deal> Deal::Parse(std::string_view line, std::string& error) {
  Deal deal;
  std::bitset<kCards> seen;
  size_t field = 0;
  size_t pos = 0;
  while (true) {
    size_t end = line.find(';', pos);
    std::string_view text = line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (field >= kCards) {
      error = "more than 52 fields";
      return std::nullopt;
    }
    // A stray ";" at the end makes one more, empty field: after 52 codes it is reported as too
    // many fields, after fewer as an empty one.
    if (text.empty()) {
      error = "field " + std::to_string(field + 1) + " is empty";
      return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
      // The two-character cap keeps the value at 99 or less; a leading zero passes, so "07" reads
      // as 7.
      if (c < '0' || c > '9' || text.size() > 2) {
        error = "field " + std::to_string(field + 1) + " is not a card code: \"" + std::string(text) + "\"";
        return std::nullopt;
      }
      value = value * 10 + (c - '0');
    }
    if (value >= kCards) {
      error = "field " + std::to_string(field + 1) + " is out of range 0-51: " + std::to_string(value);
      return std::nullopt;
    }
    if (seen[value]) {
      error = "card code " + std::to_string(value) + " repeated at field " + std::to_string(field + 1);
      return std::nullopt;
    }
    seen[value] = true;
    deal.cards[field++] = static_cast<uint8_t>(value);
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  if (field < kCards) {
    error = "only " + std::to_string(field) + " of 52 card codes";
    return std::nullopt;
  }
  return deal;
}

std::string Deal::ToLine() const {
  std::string out;
  out.reserve(kCards * 3);
  for (size_t i = 0; i < cards.size(); ++i) {
    if (i) out += ';';
    out += std::to_string(cards[i]);
  }
  return out;
}

int Deal::TableauCard(int pile, int index) const { return cards[CardAnchor::DealEntry(pile, index)]; }

std::vector<TableLine> SplitTable(const std::string& text, std::vector<int>* emptyLines) {
  std::vector<TableLine> lines;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    bool last = end == std::string::npos;
    std::string line = text.substr(pos, last ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Empty lines count too, so text after an empty second line keeps number 3.
    ++number;
    if (last && line.empty()) break;  // nothing after the final newline
    if (line.empty()) {
      if (emptyLines) emptyLines->push_back(number);
    } else {
      lines.push_back({number, std::move(line)});
    }
    if (last) break;
    pos = end + 1;
  }
  return lines;
}

}  // namespace levelgen
