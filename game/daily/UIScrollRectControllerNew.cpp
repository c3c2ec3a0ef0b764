/*
 * Settles each drag at its first movement by switching one of the two scroll views off. With one
 * off, the test in OnDrag no longer holds, so the choice stands until OnEndDrag enables both
 * again.
 */
#include "game/daily/UIScrollRectControllerNew.h"

#include <cmath>

#include "engine/core/Node.h"

engine::ScrollRect* UIScrollRectControllerNew::Outer() const { return node()->GetComponent<engine::ScrollRect>(); }

void UIScrollRectControllerNew::OnBeginDrag(const engine::PointerEvent& event) {
  beginDragPosition = event.position;
  if (engine::ScrollRect* inner = mScrollRect.Get()) inner->OnBeginDrag(event);
}

void UIScrollRectControllerNew::OnDrag(const engine::PointerEvent& event) {
  currentDragPosition = event.position;
  engine::ScrollRect* outer = Outer();
  engine::ScrollRect* inner = mScrollRect.Get();
  if (outer && inner && outer->enabled() && inner->enabled() && currentDragPosition != beginDragPosition) {
    const engine::Vec2 moved = currentDragPosition - beginDragPosition;
    // A movement of (12, 5) goes to the outer view; a tie such as (5, 5) goes to the inner one.
    if (std::fabs(moved.x) > std::fabs(moved.y)) {
      outer->SetEnabled(true);
      inner->SetEnabled(false);
    } else {
      outer->SetEnabled(false);
      inner->SetEnabled(true);
      // Starts the inner view's drag afresh from this event, before the same event reaches it as a
      // drag below.
      inner->OnBeginDrag(event);
    }
  }
  if (inner) inner->OnDrag(event);
}

void UIScrollRectControllerNew::OnEndDrag(const engine::PointerEvent& event) {
  beginDragPosition = {};
  currentDragPosition = {};
  engine::ScrollRect* inner = mScrollRect.Get();
  if (inner) inner->OnEndDrag(event);
  if (engine::ScrollRect* outer = Outer()) outer->SetEnabled(true);
  if (inner) inner->SetEnabled(true);
}
