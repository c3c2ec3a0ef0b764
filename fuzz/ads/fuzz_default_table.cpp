// Feeds arbitrary text to the shipped configuration table's loader.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/ads/FuzzSupport.h"
#include "game/ads/DefaultConfig.h"

using fuzz_ads::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_ads::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> params;
  DefaultConfig::ParseTable(text, params);
  for (const auto& [key, value] : params) {
    // Newline and comma separate rows and fields, so either one inside a parsed key or value means
    // the split went wrong.
    Require(key.find('\n') == std::string::npos && key.find(',') == std::string::npos);
    Require(value.find('\n') == std::string::npos && value.find(',') == std::string::npos);
    // The key must stand in the input directly before a comma, so a key the loader altered stops
    // the run.
    Require(text.find(key + ",") != std::string::npos);
  }
  return 0;
}
