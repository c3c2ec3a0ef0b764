/*
 * Shared groundwork for concrete layout groups: it gathers the children to place, turns an
 * alignment into fractions and converts top-left offsets into anchored positions. A derived Apply
 * takes its list from LayoutChildren and hands each entry to PlaceChild. The setters move nothing
 * themselves; they mark the group dirty, and only when the value differs.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::SetPadding(Padding padding) {
  if (padding == padding_) return;
  padding_ = padding;
  Changed();
}

void LayoutGroup::SetChildAlignment(TextAlign alignment) {
  if (alignment == childAlignment_) return;
  childAlignment_ = alignment;
  Changed();
}

float LayoutGroup::AlignX(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft:
      return 0;
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter:
      return 0.5f;
    default:
      return 1;
  }
}

float LayoutGroup::AlignY(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft:
    case TextAlign::UpperCenter:
    case TextAlign::UpperRight:
      return 0;
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      return 0.5f;
    default:
      return 1;
  }
}

// The result refers to children_, which the next call clears and refills, so don't keep it across
// calls.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
  children_.clear();
  if (!node()) return children_;
  for (const auto& child : node()->children()) {
    if (!child->activeSelf() || child->destroying()) continue;
    if (RectTransform* rt = RectTransform::Of(child.get())) children_.push_back(rt);
  }
  return children_;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vec2 offset, Vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  const Vec2 pivot = child.pivot();
  // Anchored y grows upward and locates the pivot, hence the negation: offset (10, 20), size (100,
  // 40) and a centred pivot give (60, -40).
  child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1 - pivot.y) * size.y)});
}

Vec2 LayoutGroup::GroupSize() const {
  const RectTransform* rt = RectTransform::Of(node());
  return rt ? rt->size() : Vec2{};
}

}  // namespace engine
