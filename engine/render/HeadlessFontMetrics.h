#pragma once

#include "engine/render/FontMetrics.h"

namespace engine {

// Font-free approximation for tests and the headless backend: Latin and most scripts take
// 0.55 em per code point, CJK and full-width forms 1 em; lines are 1.2 em high.
class HeadlessFontMetrics : public FontMetrics {
 public:
  static constexpr float kNarrowEm = 0.55f;
  static constexpr float kWideEm = 1.0f;
  static constexpr float kLineEm = 1.2f;

  // Width of the widest '\n'-separated line; height of all lines.
  TextSize Measure(std::string_view utf8, float fontPixels, std::string_view language) const override;
};

}  // namespace engine
