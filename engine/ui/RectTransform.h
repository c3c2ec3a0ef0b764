#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// The layout rectangle of a UI node: anchors in the parent's rect, a pivot, the pivot's offset
// from the anchors (anchored position) and a size delta. The node's local position stays the
// truth for tweens and game code: it is the pivot's place relative to the parent's pivot, and
// anchoredPosition() is derived from it. When the parent's rect changes, the anchored position
// is kept (the local position follows the anchors), unless the local position itself was set
// since the last layout pass, in which case that value wins.
class RectTransform : public UiBehaviour {
 public:
  RectTransform() : UiBehaviour(UiKind::RectTransform) {}

  // The node's RectTransform, or null.
  static RectTransform* Of(const Node* node);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;

  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 sizeDelta);
  void SetAnchoredPosition(Vec2 position);
  // Sets the size delta so that the rect has this size under the current parent.
  void SetSize(Vec2 size);
  // Fills the parent: anchors 0..1, no size delta, anchored position zero.
  void Stretch();
  // Offsets of the lower-left and upper-right corners from their anchors (parent-relative insets).
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

  // The rect's size under the current parent (walks up through the parents' sizes).
  Vec2 size() const;
  // The rect in the node's local space (origin at the pivot).
  Rect rect() const { return RectFor(size()); }
  // The local rect for a given size (the UI walks know the size already).
  Rect RectFor(Vec2 size) const { return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}; }
  // The rect in the parent's local space.
  Rect rectInParent() const;

  // Applies a parent rect change to the local position (see the class comment). The UI passes
  // call it top-down before using the position; callers never need to.
  void Sync();
  // Sync for a known parent size and pivot (the walks pass them down instead of looking up).
  void SyncWithParent(Vec2 parentSize, Vec2 parentPivot);

 private:
  Vec2 ParentSize() const;
  Vec2 ParentPivot() const;
  Vec2 AnchorReference() const;
  Vec2 LocalXY() const;
  void WriteLocalXY(Vec2 xy);
  void EnsureTracking();
  void Changed();

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // The local position and anchor reference at the last sync; their difference is the
  // anchored position being kept.
  Vec2 trackedLocal_, trackedReference_;
  bool tracking_ = false;
};

}  // namespace engine
