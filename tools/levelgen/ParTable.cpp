/*
 * Turns par entries into text and back by borrowing the certificate format. Writing lets
 * Certificate lay out an entry and slips the par in as a third field; parsing cuts that field out
 * again and hands the rest to Certificate::Parse. The first bad line ends the parse with no
 * entries returned. Moves are counted against the par here but not replayed.
 */
#include "tools/levelgen/ParTable.h"

#include <charconv>
#include <set>
#include <utility>

#include "tools/levelgen/Deal.h"
#include "tools/levelgen/LineShortener.h"

namespace levelgen {

std::string ParTable::ToText(const std::vector<ParEntry>& entries) {
  std::string out = std::string(kHeader) + "\n";
  for (const ParEntry& e : entries) {
    Certificate cert{e.line, e.draw, e.moves};
    std::string text = cert.ToText();
    // The second space ends DRAW, so a par of 95 turns "12 3 ..." into "12 3 95 ...". Without that
    // space the par goes at the end.
    size_t afterDraw = text.find(' ', text.find(' ') + 1);
    if (afterDraw == std::string::npos) afterDraw = text.size();
    text.insert(afterDraw, " " + std::to_string(e.par));
    out += text + "\n";
  }
  return out;
}

std::optional<std::vector<ParEntry>> ParTable::Parse(std::string_view text, std::string& error) {
  std::vector<TableLine> lines = SplitTable(std::string(text));
  if (lines.empty() || lines[0].text != kHeader) {
    error = "1: the first line must be \"" + std::string(kHeader) + "\"";
    return std::nullopt;
  }
  std::vector<ParEntry> entries;
  std::set<std::pair<int, int>> seen;  // (line, draw)
  for (size_t i = 1; i < lines.size(); ++i) {
    const TableLine& l = lines[i];
    auto fail = [&](const std::string& why) {
      error = std::to_string(l.number) + ": " + why;
      return std::nullopt;
    };
    // "LINE DRAW PAR moves": take PAR out and read the rest as a certificate.
    size_t first = l.text.find(' ');
    size_t second = first == std::string::npos ? first : l.text.find(' ', first + 1);
    if (second == std::string::npos) return fail("expected LINE DRAW PAR and the moves");
    size_t third = l.text.find(' ', second + 1);
    // An entry without moves ends at its par; using the size keeps both substr calls in range.
    if (third == std::string::npos) third = l.text.size();
    std::string_view parText = std::string_view(l.text).substr(second + 1, third - second - 1);
    ParEntry e;
    // from_chars stops at the first non-digit, so "12x" yields 12 and only the end pointer shows
    // the leftover.
    auto [ptr, ec] = std::from_chars(parText.data(), parText.data() + parText.size(), e.par);
    if (ec != std::errc() || ptr != parText.data() + parText.size() || e.par < 0)
      return fail("par \"" + std::string(parText) + "\" is not a number");
    std::string why;
    std::optional<Certificate> cert = Certificate::Parse(l.text.substr(0, second) + l.text.substr(third), why);
    if (!cert) return fail(why);
    if (cert->line < 1) return fail("line number must be 1 or more");
    if (cert->draw != 1 && cert->draw != 3) return fail("draw must be 1 or 3");
    if (!seen.emplace(cert->line, cert->draw).second) return fail("repeats line " + std::to_string(cert->line));
    e.line = cert->line;
    e.draw = cert->draw;
    e.moves = std::move(cert->moves);
    if (CardMoves(e.moves) != e.par)
      return fail("par " + std::to_string(e.par) + " but the line has " + std::to_string(CardMoves(e.moves)) +
                  " card moves");
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace levelgen
