/*
 * Estimates text size by walking the UTF-8 code points once, adding a fixed em width for each and
 * starting a new line at each newline.
 */
#include "engine/render/HeadlessFontMetrics.h"

#include <algorithm>

#include "engine/render/Utf8.h"

namespace engine {

TextSize HeadlessFontMetrics::Measure(std::string_view utf8, float fontPixels, std::string_view) const {
  if (utf8.empty()) return {0, 0};
  float lineWidth = 0, widest = 0;
  int lines = 1;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp == U'\n') {
      widest = std::max(widest, lineWidth);
      lineWidth = 0;
      ++lines;
      continue;
    }
    lineWidth += (IsWideCodePoint(cp) ? kWideEm : kNarrowEm) * fontPixels;
  }
  // The last line has no newline after it, so it is compared here.
  widest = std::max(widest, lineWidth);
  return {widest, lines * kLineEm * fontPixels};
}

}  // namespace engine
