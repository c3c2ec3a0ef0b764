/*
 * Splits text with colour tags into literal pieces and the colour each one takes. Walk makes one
 * pass from left to right and calls back for each non-empty piece; ParseInto turns the pieces into
 * runs, joining neighbours of equal colour, while Strip only concatenates them. Sharing one
 * scanner keeps the stripped text equal to the joined text of the runs, so both agree on which
 * tags count.
 */
#include "engine/ui/TextSpans.h"

#include <optional>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes hex digits after a # or a listed name, bare or in one pair of double quotes; names match
// in lower case only. On nullopt Walk leaves the tag in the text.
std::optional<Color> ParseColorValue(std::string_view value) {
  if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    uint32_t rgba = 0;
    for (char c : value) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      rgba = (rgba << 4) | static_cast<uint32_t>(d);
    }
    // Six digits mean opaque: ff8000 is read as 0xFF8000 and becomes 0xFF8000FF.
    if (value.size() == 6) rgba = (rgba << 8) | 0xFF;
    return Color::FromRgba(rgba);
  }
  struct Named {
    std::string_view name;
    uint32_t rgba;
  };
  static constexpr Named kNames[] = {{"black", 0x000000FF},  {"white", 0xFFFFFFFF}, {"red", 0xFF0000FF},
                                     {"green", 0x008000FF},  {"blue", 0x0000FFFF},  {"yellow", 0xFFFF00FF},
                                     {"orange", 0xFFA500FF}, {"grey", 0x808080FF},  {"gray", 0x808080FF}};
  for (const Named& named : kNames)
    if (value == named.name) return Color::FromRgba(named.rgba);
  return std::nullopt;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Walks the markup, calling emit(text, colour) for every literal piece in order.
template <typename Emit>
void Walk(std::string_view text, Color baseColor, Emit&& emit) {
  std::vector<Color> stack;
  size_t literalStart = 0;
  size_t pos = 0;
  // Must run before the stack or literalStart changes, because the pending piece belongs to the
  // colour still on top.
  const auto flush = [&](size_t end) {
    if (end > literalStart)
      emit(text.substr(literalStart, end - literalStart), stack.empty() ? baseColor : stack.back());
  };
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with(kOpen)) {
      const size_t end = rest.find('>');
      const auto color =
          end == std::string_view::npos ? std::nullopt : ParseColorValue(rest.substr(kOpen.size(), end - kOpen.size()));
      if (color) {
        flush(pos);
        stack.push_back(*color);
        // end counts from pos, not from the start of text: for an unquoted red tag it is 10, so
        // pos moves on by 11.
        pos += end + 1;
        literalStart = pos;
        continue;
      }
    } else if (rest.starts_with(kClose) && !stack.empty()) {
      flush(pos);
      stack.pop_back();
      pos += kClose.size();
      literalStart = pos;
      continue;
    }
    // Only the bracket is stepped over and literalStart stays put, so a rejected tag comes out
    // with the text around it.
    ++pos;
  }
  flush(text.size());
}

}  // namespace

void TextSpans::ParseInto(std::string_view text, Color baseColor, std::vector<TextRun>& runs) {
  size_t used = 0;  // runs beyond this are stale entries kept for their string capacity
  Walk(text, baseColor, [&](std::string_view piece, Color color) {
    // An empty span leaves two pieces of equal colour side by side; they become one run.
    if (used > 0 && runs[used - 1].color == color) {
      runs[used - 1].utf8 += piece;
      return;
    }
    if (used == runs.size()) runs.emplace_back();
    runs[used].utf8.assign(piece);
    runs[used].color = color;
    ++used;
  });
  runs.resize(used);
}

std::vector<TextRun> TextSpans::Parse(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  ParseInto(text, baseColor, runs);
  return runs;
}

std::string TextSpans::Strip(std::string_view text) {
  std::string plain;
  Walk(text, Color::White(), [&](std::string_view piece, Color) { plain += piece; });
  return plain;
}

}  // namespace engine
