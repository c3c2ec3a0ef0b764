#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Native size of a picture in pixels (one pixel = one design unit at SetNativeSize).
struct ImageSize {
  float width = 0, height = 0;
  bool operator==(const ImageSize&) const = default;
};

// Size from the root <svg> element: width/height attributes (px or unitless), else the viewBox.
// Percentages, missing or non-positive values fall back to the viewBox; nullopt when neither helps.
std::optional<ImageSize> ParseSvgSize(std::string_view svgText);

// Size from a PNG signature and IHDR chunk; nullopt when the bytes are not a PNG.
std::optional<ImageSize> ParsePngSize(std::string_view bytes);

}  // namespace engine
