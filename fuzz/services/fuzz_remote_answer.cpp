// Feeds arbitrary answers to the remote settings' parser and arbitrary links to the loader's
// URL check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/HttpLoader.h"
#include "engine/services/HttpRemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  auto values = engine::HttpRemoteSettings::ParseAnswer(text, reason);
  // A refused answer always says why, so the log line names the fault.
  if (!values && reason.empty()) std::abort();
  // Only http and https links with a host and without blanks or control characters pass.
  if (engine::HttpLoader::IsHttpUrl(text)) {
    std::string lower;
    for (char c : text.substr(0, 8)) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) std::abort();
    for (char c : text)
      if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) std::abort();
  }
  return 0;
}
