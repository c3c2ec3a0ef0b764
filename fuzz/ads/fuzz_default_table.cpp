// Feeds arbitrary text to the shipped configuration table's loader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/DefaultConfig.h"
#include "game/foundation/QBLog.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderr(false);
    QBLog::flag = QBLog::Enable_None;  // the loader writes a line per key; keep the run fast
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> params;
  DefaultConfig::ParseTable(text, params);
  for (const auto& [key, value] : params) {
    Require(key.find('\n') == std::string::npos && key.find(',') == std::string::npos);
    Require(value.find('\n') == std::string::npos && value.find(',') == std::string::npos);
    Require(text.find(key + ",") != std::string::npos);
  }
  return 0;
}
