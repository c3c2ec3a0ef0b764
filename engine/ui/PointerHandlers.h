#pragma once

#include "engine/core/Math.h"

namespace engine {

// One pointer step as the handlers see it; positions in window pixels (top-left origin).
struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 delta;          // movement since the previous step delivered to this handler
  Vec2 pressPosition;  // where the pointer went down
  int pointerId = 0;   // mouse and each finger have their own id
};

// Component interfaces the input router looks for. An event goes to the nearest node at or
// above the hit that has an enabled component implementing the interface, and to every such
// component of that node in component order.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the handler found at press time, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A release over the pressed control without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Once the pointer has moved past the drag threshold.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

// Every movement during a drag. The drag target is the nearest IDragHandler at press time.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
