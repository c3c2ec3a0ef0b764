#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Engine;
class Node;
class UiSystem;

// Turns backend-neutral input into pointer events on the front-most hit target, the back key
// and named key actions. Events pushed by the backend are handled in the engine's input
// phase, in the order pushed.
class InputRouter {
 public:
  static constexpr float kDefaultDragThreshold = 10;

  InputRouter(Engine& engine, UiSystem& ui);

  // Queues an event for the next input phase.
  void Push(const InputEvent& event);
  // Fired for every event pushed, before it is queued: a recorder sees what the backend, the
  // tests and the tools send.
  Event<const InputEvent&> onPush;
  // Handles every queued event (the engine's input phase calls this).
  void Pump();
  // Handles one event at once.
  void Process(const InputEvent& event);

  // Distance in pixels a pressed pointer must travel before a drag begins (reached counts).
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);

  // Binds a key chord to a named action ("undo" = Ctrl+Z, "hint" = H, "fullscreen" = F11 by
  // default); an action may have several chords.
  void Bind(std::string action, KeyChord chord);
  // Removes every chord of the action.
  void Unbind(std::string_view action);
  // The multicast fired once per key press of a chord bound to the action.
  Event<>& Action(std::string_view action);

  // Whether the pointer is down (and where), for tools and tests.
  bool IsPointerDown(int pointerId) const;
  // Whether the pointer is dragging a drag target.
  bool IsDragging(int pointerId) const;

 private:
  struct PointerState {
    int id = 0;
    Vec2 pressPosition, lastPosition, lastDragPosition;
    Ref<Node> downTarget, upTarget, clickTarget, dragTarget;
    bool dragging = false;
  };

  PointerState* Find(int pointerId);
  void PointerDown(const InputEvent& event);
  void PointerMove(const InputEvent& event);
  void PointerUp(const InputEvent& event, bool cancelled);
  void KeyDown(const InputEvent& event);
  void EndDrag(PointerState& state, Vec2 position);
  PointerEvent MakeEvent(const PointerState& state, Vec2 position, Vec2 delta) const;

  Engine& engine_;
  UiSystem& ui_;
  std::vector<InputEvent> queue_, draining_;
  std::vector<PointerState> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<std::pair<std::string, KeyChord>> bindings_;
  std::map<std::string, Event<>, std::less<>> actions_;
};

}  // namespace engine
