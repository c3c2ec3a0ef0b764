// Feeds arbitrary text to the parameter-string parsers and the typed readers over their result,
// and checks what every reader of the configuration relies on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ads/FuzzSupport.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdUtils.h"

using fuzz_ads::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_ads::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const AdConfig::Opts opts = AdConfig::ParserParams2Dict(text);
  for (const auto& [name, value] : opts) {
    Require(!name.empty());
    Require(name.find(';') == std::string::npos && name.find('=') == std::string::npos);
    Require(value.find(';') == std::string::npos);
    Require(AdConfig::GetOptAsString(opts, name, "?") == value);
    Require(AdConfig::GetOptAsInt(opts, name, -7) == AdUtils::ParserInt(value, -7));
    const double number = AdConfig::GetOptAsDoublt(opts, name, 3);
    Require(number == number);  // never NaN
  }
  Require(opts.size() <= text.size() / 2 + 1);

  for (const auto& [name, value] : AdConfig::ParserParams(text)) {
    Require(name.find('=') == std::string::npos && value.find('=') == std::string::npos);
    Require(name.find(';') == std::string::npos && value.find(';') == std::string::npos);
  }
  return 0;
}
