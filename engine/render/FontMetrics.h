#pragma once

#include <string_view>

namespace engine {

struct TextSize {
  float width = 0, height = 0;
};

// Measures shaped text so layouts (preferred width, wrapping) agree with what is drawn.
// The SDL backend measures with the real fonts; the headless backend approximates.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual TextSize Measure(std::string_view utf8, float fontPixels, std::string_view language) const = 0;
};

}  // namespace engine
