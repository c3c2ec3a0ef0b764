/*
 * Fills numbered place holders in one pass over the pattern, so braces inside an inserted value
 * are not expanded.
 */
#include "engine/localization/Placeholders.h"

namespace engine {

std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size());
  std::vector<bool> used(values.size(), false);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i + 1);
      // Allows one or two characters between the braces: "{12}" has a distance of 3. Anything
      // longer is copied as plain text.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        const std::string_view digits = pattern.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool number = true;
        for (char c : digits) {
          if (c < '0' || c > '9') number = false;
          index = index * 10 + static_cast<size_t>(c - '0');
        }
        if (number && index < values.size()) {
          out += values[index];
          used[index] = true;
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  // Pattern "Level" with the value "3" gives "Level 3"; an empty pattern gets no leading space.
  for (size_t k = 0; k < values.size(); ++k)
    if (!used[k]) out += (out.empty() ? "" : " ") + values[k];
  return out;
}

}  // namespace engine
