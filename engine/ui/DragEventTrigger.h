#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Begin-drag, drag and end-drag of a node as multicasts. Having one makes the node the drag
// target of touches that start on it or below it.
class DragEventTrigger : public UiBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  DragEventTrigger() : UiBehaviour(UiKind::Other) {}

  Event<const PointerEvent&> onBeginDrag;
  Event<const PointerEvent&> onDrag;
  Event<const PointerEvent&> onEndDrag;

  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

}  // namespace engine
