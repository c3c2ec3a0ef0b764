/*
 * Measures text by forwarding to the borrowed shaper, which must outlive this object.
 */
#include "engine/sdl/SdlFontMetrics.h"

namespace engine {

TextSize SdlFontMetrics::Measure(std::string_view utf8, float fontPixels, std::string_view language) const {
  return shaper_->Measure(utf8, fontPixels, language);
}

}  // namespace engine
