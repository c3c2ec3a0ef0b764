#pragma once

#include <string>

// Where the ad configuration comes from.
enum class RemoteMode : int { Undefine = 0, Local = 1, Engine = 2, Firebase = 3 };

// The mode's name as the logs write it ("Local", "Engine", ...).
inline std::string RemoteModeName(RemoteMode mode) {
  switch (mode) {
    case RemoteMode::Undefine:
      return "Undefine";
    case RemoteMode::Local:
      return "Local";
    case RemoteMode::Engine:
      return "Engine";
    case RemoteMode::Firebase:
      return "Firebase";
  }
  return std::to_string(static_cast<int>(mode));
}
