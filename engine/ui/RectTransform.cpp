/*
 * Keeps a node's local position and its anchored position in step while the parent's rect, the
 * anchors or the pivot change. The shared state is the tracked pair, local position and anchor
 * reference, whose difference is the anchored position being kept. Anchor and pivot setters sync
 * before and after their change. A local position that differs from the tracked one counts as set
 * from outside, and it wins over the kept value.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Node.h"
#include "engine/ui/RectMath.h"

namespace engine {

RectTransform* RectTransform::Of(const Node* node) { return node ? node->GetComponent<RectTransform>() : nullptr; }

Vec2 RectTransform::ParentSize() const {
  const Node* parent = node() ? node()->parent() : nullptr;
  const RectTransform* rt = Of(parent);
  return rt ? rt->size() : Vec2{};
}

Vec2 RectTransform::ParentPivot() const {
  const RectTransform* rt = Of(node() ? node()->parent() : nullptr);
  // Without a parent rect the size is zero, so the anchor reference is zero too and the anchored
  // position equals the local position.
  return rt ? rt->pivot_ : Vec2{0.5f, 0.5f};
}

Vec2 RectTransform::AnchorReference() const {
  return RectMath::AnchorReference(ParentSize(), ParentPivot(), anchorMin_, anchorMax_, pivot_);
}

Vec2 RectTransform::LocalXY() const { return node() ? node()->localPosition().xy() : Vec2{}; }

void RectTransform::WriteLocalXY(Vec2 xy) {
  if (!node()) return;
  const Vec3 local = node()->localPosition();
  if (local.x != xy.x || local.y != xy.y) node()->SetLocalPosition({xy.x, xy.y, local.z});
  // Recording the written value lets the next sync tell this write from one made by a tween or
  // game code.
  trackedLocal_ = xy;
}

void RectTransform::EnsureTracking() {
  if (tracking_ || !node()) return;
  trackedLocal_ = LocalXY();
  trackedReference_ = AnchorReference();
  tracking_ = true;
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec2 local = LocalXY();
  // When the position was set from outside, it is measured against the current reference.
  // Otherwise the tracked pair answers, which stays right even if the parent has resized and no
  // sync has run yet.
  if (!tracking_ || !(local == trackedLocal_)) return local - AnchorReference();
  return trackedLocal_ - trackedReference_;
}

void RectTransform::Sync() { SyncWithParent(ParentSize(), ParentPivot()); }

void RectTransform::SyncWithParent(Vec2 parentSize, Vec2 parentPivot) {
  if (!node()) return;
  const Vec2 reference = RectMath::AnchorReference(parentSize, parentPivot, anchorMin_, anchorMax_, pivot_);
  const Vec2 local = LocalXY();
  if (!tracking_) {
    trackedLocal_ = local;
    trackedReference_ = reference;
    tracking_ = true;
    return;
  }
  // With local 30 and reference 20 the kept position is 10; if the reference becomes 50, the local
  // position moves to 60.
  if (local == trackedLocal_ && !(reference == trackedReference_))
    WriteLocalXY(trackedLocal_ - trackedReference_ + reference);
  else
    trackedLocal_ = local;
  trackedReference_ = reference;
}

void RectTransform::Changed() { MarkDirty(); }

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  if (anchorMin == anchorMin_ && anchorMax == anchorMax_) return;
  Sync();  // keep the anchored position across the anchor change
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  // The first sync settled any parent change under the old anchors, so this one sees only the
  // shift caused by the new ones.
  Sync();
  Changed();
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  Sync();
  pivot_ = pivot;
  Sync();
  Changed();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  sizeDelta_ = sizeDelta;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  if (!node()) return;
  EnsureTracking();
  // EnsureTracking leaves an existing pair alone, so the reference is refreshed here before the
  // position is built on it.
  trackedReference_ = AnchorReference();
  WriteLocalXY(trackedReference_ + position);
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 parent = ParentSize();
  // Inverse of RectMath::Size: for a size of 150 with anchors 0 to 1 in a parent 200 wide, the
  // delta is -50.
  SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * parent.x, size.y - (anchorMax_.y - anchorMin_.y) * parent.y});
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  // offsetMin = rectMin - anchorMinCorner, offsetMax = rectMax - anchorMaxCorner.
  SetSizeDelta(offsetMax - offsetMin);
  // Offsets 10 and -30 with pivot 0.5 give a size delta of -40 and an anchored position of -10.
  SetAnchoredPosition({Lerp(offsetMin.x, offsetMax.x, pivot_.x), Lerp(offsetMin.y, offsetMax.y, pivot_.y)});
}

Vec2 RectTransform::size() const { return RectMath::Size(ParentSize(), anchorMin_, anchorMax_, sizeDelta_); }

Rect RectTransform::rectInParent() const {
  const Vec2 s = size();
  const Vec2 at = AnchorReference() + anchoredPosition();  // where the next sync puts the pivot
  return {at.x - pivot_.x * s.x, at.y - pivot_.y * s.y, s.x, s.y};
}

}  // namespace engine
