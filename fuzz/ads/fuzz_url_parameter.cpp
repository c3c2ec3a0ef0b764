// Feeds arbitrary links and parameter names to the URL query lookup. The first byte gives the
// length of the name, the rest is the link.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ads/FuzzSupport.h"
#include "game/ads/AdUtils.h"

using fuzz_ads::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_ads::QuietLogs();
  if (size == 0) return 0;
  const size_t keyLength = data[0] % 16;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string key = rest.substr(0, keyLength);
  const std::string url = rest.substr(key.size());

  const std::string value = AdUtils::GetUrlParameter(url, key);
  Require(value.find('&') == std::string::npos && value.find('=') == std::string::npos);
  Require(value.find('#') == std::string::npos);
  if (!value.empty()) {
    Require(AdUtils::IsAbsoluteUrl(url));
    Require(url.find(key + "=" + value) != std::string::npos);
  }
  return 0;
}
