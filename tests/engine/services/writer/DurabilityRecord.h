#pragma once

#include <cstdint>
#include <string>

// The record the durability writer stores for step n. It spans several database pages so a
// torn write would show up as a text that is not exactly the record of any step.
inline std::string DurabilityRecord(int64_t n) {
  std::string pad;
  pad.reserve(12000);
  uint64_t x = static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull + 1;
  while (pad.size() < 12000) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    pad.push_back(static_cast<char>('a' + x % 26));
  }
  return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + pad + "\",\"end\":" + std::to_string(n) + "}";
}

// The step a record text claims to be, or -1 when it does not start like a record.
inline int64_t DurabilityRecordStep(const std::string& text) {
  if (text.rfind("{\"n\":", 0) != 0) return -1;
  try {
    return std::stoll(text.substr(5));
  } catch (...) {
    return -1;
  }
}
