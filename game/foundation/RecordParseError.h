#pragma once

#include <stdexcept>
#include <string>

// A stored record text that cannot be read back: not JSON, or a member of the wrong kind.
class RecordParseError : public std::runtime_error {
 public:
  explicit RecordParseError(const std::string& msg) : std::runtime_error(msg) {}
};
