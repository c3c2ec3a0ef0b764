/*
 * Runs the CSV splitter and the table parser on arbitrary text; results are dropped, so only a
 * crash or sanitizer report counts.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/localization/TermTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::TermTable::SplitCsv(text);
  (void)engine::TermTable::Parse(text);
  return 0;
}
