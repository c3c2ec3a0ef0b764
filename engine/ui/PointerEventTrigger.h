#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Press, release and click of a node as multicasts, for views that react to touches without
// being buttons (a swipe area remembers where the finger went down and where it came up).
// It takes no drags, so a scroll view around it still scrolls.
class PointerEventTrigger : public UiBehaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler {
 public:
  PointerEventTrigger() : UiBehaviour(UiKind::Other) {}

  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onPointerUp;
  Event<const PointerEvent&> onPointerClick;

  void OnPointerDown(const PointerEvent& event) override { onPointerDown.Invoke(event); }
  void OnPointerUp(const PointerEvent& event) override { onPointerUp.Invoke(event); }
  void OnPointerClick(const PointerEvent& event) override { onPointerClick.Invoke(event); }
};

}  // namespace engine
