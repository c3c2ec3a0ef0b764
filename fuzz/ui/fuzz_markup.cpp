#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/resources/ImageSize.h"
#include "engine/ui/TextSpans.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto runs = engine::TextSpans::Parse(text, engine::Color::White());
  // Stripping must agree with the runs: the drawn text is the runs joined.
  std::string joined;
  for (const auto& run : runs) joined += run.utf8;
  if (joined != engine::TextSpans::Strip(text)) __builtin_trap();
  (void)engine::ParseSvgSize(text);
  (void)engine::ParsePngSize(text);
  return 0;
}
