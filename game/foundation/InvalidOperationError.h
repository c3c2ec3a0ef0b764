#pragma once

#include <stdexcept>
#include <string>

// An operation that the object's current state does not allow.
class InvalidOperationError : public std::logic_error {
 public:
  explicit InvalidOperationError(const std::string& msg) : std::logic_error(msg) {}
};
