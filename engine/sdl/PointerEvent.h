#pragma once

namespace engine {

// Raw pointer input in window pixels (top-left origin, y down), mouse and touch alike.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  float x = 0, y = 0;
  int pointerId = 0;
};

}  // namespace engine
