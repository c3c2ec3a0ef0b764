#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Colour markup inside texts: "<color=#RRGGBBAA>", "<color=#RRGGBB>" or a few names
// ("red", "white", ...), closed by "</color>"; spans nest. Anything else, including a
// malformed or unmatched tag, stays in the text as typed.
class TextSpans {
 public:
  // Splits text into runs of one colour; text outside spans takes baseColor. Empty runs are dropped.
  static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
  // As Parse, writing into runs and reusing their string storage.
  static void ParseInto(std::string_view text, Color baseColor, std::vector<TextRun>& runs);
  // The text without colour markup, as it is drawn (for measuring).
  static std::string Strip(std::string_view text);
};

}  // namespace engine
