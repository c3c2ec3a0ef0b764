#pragma once

#include <stdexcept>
#include <string>

// A broadcast whose shape differs from its event's listeners.
class BroadcastException : public std::runtime_error {
 public:
  explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
};
