#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;

// A view onto a content rect larger than itself, moved by dragging along the enabled axes.
// The content is a direct child of the viewport (the scroll view's own node unless set) and
// is kept inside it: it never leaves a gap at an edge, and smaller content sits at the top
// (vertical) or the left (horizontal). With inertia the content glides on after a release,
// slowing by decelerationRate per second. Disabled, it ignores drags. Give the viewport a
// RectMask to clip the content to it.
class ScrollRect : public UiBehaviour,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ScrollRect() : UiBehaviour(UiKind::Other) {}

  // Normalized position after every change.
  Event<Vec2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical);
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  // 0 = left / bottom, 1 = right / top; 0 on an axis where the content fits.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  // Design units per second of the glide.
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // The content's rect in the viewport's local space.
  Rect contentRect() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Offset that brings the content back inside the viewport.
  Vec2 ClampOffset(Vec2 contentOffset) const;
  void MoveContentTo(Vec2 anchoredPosition);
  float PixelsPerUnit() const;

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = false, vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  bool dragging_ = false;
  Vec2 dragStartPointer_, dragStartContent_;
  Vec2 velocity_, lastContentPosition_;
};

}  // namespace engine
