#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"

// Lets a vertical list scroll inside a view that scrolls sideways. It sits on the outer scroll
// view's node and decides, from the drag's first movement, which of the two follows it: a
// mostly sideways drag moves the outer view, any other the inner one. Every drag event is
// passed on to the inner view, and both views take drags again once the finger lifts.
class UIScrollRectControllerNew : public engine::Component,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
 public:
  engine::Ref<engine::ScrollRect> mScrollRect;  // the inner view
  engine::Vec2 beginDragPosition;               // zero while no drag is under way
  engine::Vec2 currentDragPosition;

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 private:
  engine::ScrollRect* Outer() const;
};
