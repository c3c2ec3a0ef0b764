#pragma once

#include "engine/render/FontMetrics.h"
#include "engine/sdl/TextShaper.h"

namespace engine {

// FontMetrics with the fonts the SDL backend draws with, so layouts match the pixels.
class SdlFontMetrics : public FontMetrics {
 public:
  explicit SdlFontMetrics(TextShaper& shaper) : shaper_(&shaper) {}
  TextSize Measure(std::string_view utf8, float fontPixels, std::string_view language) const override;

 private:
  TextShaper* shaper_;  // measuring fills the shaper's font cache, hence not const
};

}  // namespace engine
