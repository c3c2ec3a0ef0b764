/*
 * Converts a won game to one line of text and back: two numbers, then each move as three integers
 * joined by colons. Parsing splits the text at spaces and carriage returns, converts word by word
 * and gives up at the first bad one. Only the form is checked, so a negative pile or an impossible
 * move still parses.
 */
#include "tools/levelgen/Certificate.h"

#include <charconv>
#include <sstream>

namespace levelgen {

std::string Certificate::ToText() const {
  std::string out = std::to_string(line) + " " + std::to_string(draw);
  for (const CertMove& m : moves) {
    out += ' ';
    out += std::to_string(m.from) + ":" + std::to_string(m.to) + ":" + std::to_string(m.count);
  }
  return out;
}

namespace {
// The whole text must be one integer: "12x" fails because characters are left over, and a number
// too big for int fails through `ec`.
bool ReadInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::optional<Certificate> Certificate::Parse(std::string_view text, std::string& error) {
  Certificate cert;
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\r')) ++pos;
    size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\r') ++end;
    if (end > pos) words.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  if (words.size() < 2 || !ReadInt(words[0], cert.line) || !ReadInt(words[1], cert.draw)) {
    error = "certificate must start with the line number and the draw count";
    return std::nullopt;
  }
  for (size_t i = 2; i < words.size(); ++i) {
    std::string_view w = words[i];
    size_t a = w.find(':');
    // With no first colon, b becomes npos as well, so the test below covers both cases.
    size_t b = a == std::string_view::npos ? a : w.find(':', a + 1);
    CertMove m;
    if (b == std::string_view::npos || !ReadInt(w.substr(0, a), m.from) || !ReadInt(w.substr(a + 1, b - a - 1), m.to) ||
        !ReadInt(w.substr(b + 1), m.count)) {
      error = "move " + std::to_string(i - 1) + " is not from:to:count: \"" + std::string(w) + "\"";
      return std::nullopt;
    }
    cert.moves.push_back(m);
  }
  return cert;
}

}  // namespace levelgen
