#pragma once

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/foundation/QBLog.h"

// What the configuration fuzz targets share.
namespace fuzz_ads {

// Stops the run at a broken promise, so libFuzzer keeps the input that broke it.
inline void Require(bool condition) {
  if (!condition) std::abort();
}

// Silences both logs once: the parsers write a line per key, which would slow every run.
inline void QuietLogs() {
  static const bool quiet = [] {
    engine::Log::SetStderr(false);
    QBLog::flag = QBLog::Enable_None;
    return true;
  }();
  (void)quiet;
}

}  // namespace fuzz_ads
