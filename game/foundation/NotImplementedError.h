#pragma once

#include <stdexcept>
#include <string>

// An operation that is deliberately not provided.
class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& msg = "The method or operation is not implemented.")
      : std::logic_error(msg) {}
};
