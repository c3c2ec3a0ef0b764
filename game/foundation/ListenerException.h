#pragma once

#include <stdexcept>
#include <string>

// A listener whose shape differs from the listeners already registered under its event name.
class ListenerException : public std::runtime_error {
 public:
  explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
};
