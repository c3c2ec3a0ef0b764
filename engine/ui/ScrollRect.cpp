/*
 * Scrolls a content rect inside a viewport by drag, glide or normalized position. All of these end
 * in MoveContentTo, which holds the fixed axes, clamps the rest and reports a change. A drag
 * stores the press point and the content's start, and each step places the content from those two
 * instead of adding up deltas. LateUpdate measures the speed during a drag, glides on with it
 * after the release, and otherwise clamps the resting content again.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  velocity_ = {};
  // Moving the content to where it already is runs the clamp at once.
  if (content) MoveContentTo(content->anchoredPosition());
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return RectTransform::Of(node());
}

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

void ScrollRect::SetAxes(bool horizontal, bool vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

Rect ScrollRect::contentRect() const {
  const RectTransform* content = content_.Get();
  return content ? content->rectInParent() : Rect{};
}

float ScrollRect::PixelsPerUnit() const {
  const UiSystem* system = ui();
  return system ? system->scaler().scale() : 1.0f;
}

// Returns the correction to add on top of the offset, not the clamped offset itself. With a
// viewport from -50 to 50 and content 300 wide whose left edge would land at -20, the x correction
// is -30, which closes the gap at the left.
Vec2 ScrollRect::ClampOffset(Vec2 offset) const {
  const RectTransform* view = viewport();
  if (!content_ || !view) return {};
  const Rect c = contentRect();
  const Rect v = view->rect();
  Rect moved = c;
  moved.x += offset.x;
  moved.y += offset.y;
  Vec2 fix;
  if (moved.width > v.width) {
    if (moved.x > v.x)
      fix.x = v.x - moved.x;
    else if (moved.x + moved.width < v.x + v.width)
      fix.x = v.x + v.width - (moved.x + moved.width);
  } else {
    fix.x = v.x - moved.x;  // small content sits at the left
  }
  if (moved.height > v.height) {
    if (moved.y > v.y)
      fix.y = v.y - moved.y;
    else if (moved.y + moved.height < v.y + v.height)
      fix.y = v.y + v.height - (moved.y + moved.height);
  } else {
    fix.y = v.y + v.height - (moved.y + moved.height);  // small content sits at the top
  }
  return fix;
}

void ScrollRect::MoveContentTo(Vec2 anchoredPosition) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vec2 current = content->anchoredPosition();
  Vec2 wanted = anchoredPosition;
  if (!horizontal_) wanted.x = current.x;
  if (!vertical_) wanted.y = current.y;
  Vec2 fix = ClampOffset(wanted - current);
  // Only the scrolling axes are corrected; a fixed axis stays where the template put it.
  if (!horizontal_) fix.x = 0;
  if (!vertical_) fix.y = 0;
  const Vec2 next = wanted + fix;
  // Hitting an edge ends the glide on that axis only; the other axis keeps its speed.
  if (fix.x != 0) velocity_.x = 0;
  if (fix.y != 0) velocity_.y = 0;
  // The clamp that LateUpdate repeats for resting content ends here, so listeners hear only real
  // moves.
  if (next == current) return;
  content->SetAnchoredPosition(next);
  onValueChanged.Invoke(normalizedPosition());
}

// Content 300 high with its bottom at -250, in a viewport 100 high with its bottom at -50, gives
// (-50 + 250) / 200 = 1, the top.
Vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* view = viewport();
  if (!content_ || !view) return {};
  const Rect c = contentRect();
  const Rect v = view->rect();
  Vec2 n;
  if (c.width > v.width) n.x = (v.x - c.x) / (c.width - v.width);
  if (c.height > v.height) n.y = (v.y - c.y) / (c.height - v.height);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* content = content_.Get();
  const RectTransform* view = viewport();
  if (!content || !view) return;
  const Rect c = contentRect();
  const Rect v = view->rect();
  Vec2 target = content->anchoredPosition();
  // Shifts by the distance between the wanted and the present edge, so the content's own anchors
  // and pivot need no handling here.
  if (c.width > v.width) target.x += (v.x - Clamp01(position.x) * (c.width - v.width)) - c.x;
  if (c.height > v.height) target.y += (v.y - Clamp01(position.y) * (c.height - v.height)) - c.y;
  velocity_ = {};
  MoveContentTo(target);
}

void ScrollRect::OnPointerDown(const PointerEvent&) {
  if (isActiveAndEnabled()) velocity_ = {};  // a touch stops the glide
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (!isActiveAndEnabled() || !content_) return;
  dragging_ = true;
  velocity_ = {};
  // From the press point, so the content stays under the finger through the drag threshold.
  dragStartPointer_ = event.pressPosition;
  dragStartContent_ = content_->anchoredPosition();
  lastContentPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  // At scale 2, a pointer 40 pixels below the press point puts the content 20 units below its
  // start.
  const float scale = PixelsPerUnit();
  const Vec2 travel = event.position - dragStartPointer_;
  // Pixels grow downwards, design units upwards.
  MoveContentTo(dragStartContent_ + Vec2{travel.x / scale, -travel.y / scale});
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  // Drag steps that still arrive are ignored until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = node()->engine().time().unscaledDeltaTime;
  // Also keeps the division by dt below from meeting zero.
  if (dt <= 0) return;
  const Vec2 position = content->anchoredPosition();
  if (dragging_) {
    // The glide starts at the speed of the last frames of the drag.
    const Vec2 frameVelocity = (position - lastContentPosition_) / dt;
    // The weight grows with the frame time: 0.2 at 0.02 s, and from 0.1 s on the newest speed
    // replaces the old one.
    velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
    lastContentPosition_ = position;
    return;
  }
  if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) {
    // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a speed
    // of 1000 falls to 135 after one second.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    // The decay alone would only approach zero, so speeds below one unit per second are cut off.
    if (velocity_.Length() < 1) velocity_ = {};
    MoveContentTo(position + velocity_ * dt);
  } else {
    velocity_ = {};
    MoveContentTo(position);  // content resized or moved: keep it inside
  }
}

}  // namespace engine
