/*
 * Lines children up in a row or a column with one set of arithmetic, swapping back to x and y only
 * when a size is written or a child is placed. Apply totals the preferred lengths and gaps,
 * resizes the group to that total if asked, then walks a cursor from slot to slot.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void LinearLayoutGroup::SetSpacing(float spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Changed();
}

void LinearLayoutGroup::SetControlChildSize(bool along, bool across) {
  controlAlong_ = along;
  controlAcross_ = across;
  Changed();
}

void LinearLayoutGroup::SetForceExpand(bool on) {
  forceExpand_ = on;
  Changed();
}

void LinearLayoutGroup::SetFitSize(bool on) {
  fitSize_ = on;
  Changed();
}

float LinearLayoutGroup::PreferredAlong(const RectTransform& child) const {
  const Vec2 own = child.size();
  if (!controlAlong_) return horizontal_ ? own.x : own.y;
  if (const Text* text = child.node()->GetComponent<Text>())
    return horizontal_ ? text->preferredWidth() : text->preferredHeight();
  return horizontal_ ? own.x : own.y;
}

void LinearLayoutGroup::Apply() {
  const std::vector<RectTransform*>& children = LayoutChildren();
  const Padding& pad = padding();
  // Work in (along, across) coordinates; "along" grows right or down.
  const float padAlongStart = horizontal_ ? pad.left : pad.top;
  const float padAlongEnd = horizontal_ ? pad.right : pad.bottom;
  const float padAcrossStart = horizontal_ ? pad.top : pad.left;
  const float padAcrossEnd = horizontal_ ? pad.bottom : pad.right;

  float total = 0;
  for (const RectTransform* child : children) total += PreferredAlong(*child);
  // The empty check matters because size() is unsigned: 0 - 1 would wrap to a huge gap count.
  if (!children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);

  if (fitSize_) {
    if (RectTransform* own = RectTransform::Of(node())) {
      const Vec2 size = own->size();
      const float along = padAlongStart + padAlongEnd + total;
      own->SetSize(horizontal_ ? Vec2{along, size.y} : Vec2{size.x, along});
    }
  }
  // Comes after the fit, so an empty group still shrinks to its padding, and before the division
  // by the child count.
  if (children.empty()) return;

  // Read only after the fit, which may have just changed it.
  const Vec2 groupSize = GroupSize();
  const float roomAlong = (horizontal_ ? groupSize.x : groupSize.y) - padAlongStart - padAlongEnd;
  const float roomAcross = (horizontal_ ? groupSize.y : groupSize.x) - padAcrossStart - padAcrossEnd;
  const float alignAlong = horizontal_ ? AlignX(childAlignment()) : AlignY(childAlignment());
  const float alignAcross = horizontal_ ? AlignY(childAlignment()) : AlignX(childAlignment());
  // With room 300 and three children totalling 240, each slot gains 20; an overfull group gains 0,
  // so slots never shrink below the preferred length.
  const float extra = forceExpand_ ? std::max(0.0f, roomAlong - total) / static_cast<float>(children.size()) : 0;

  // Expanded slots already use up the leftover, so they start at the padding. Otherwise the whole
  // block shifts: room 300, total 240, centred, starts 30 further in.
  float cursor = padAlongStart + (forceExpand_ ? 0 : (roomAlong - total) * alignAlong);
  for (RectTransform* child : children) {
    const float preferred = PreferredAlong(*child);
    const float slot = preferred + extra;
    const float along = controlAlong_ ? slot : preferred;
    const Vec2 own = child->size();
    const float across = controlAcross_ ? roomAcross : (horizontal_ ? own.y : own.x);
    // A controlled child fills its slot, making this shift zero; an uncontrolled one with 20
    // spare, centred, moves by 10.
    const float alongOffset = cursor + (slot - along) * alignAlong;
    const float acrossOffset = padAcrossStart + (roomAcross - across) * alignAcross;
    if (horizontal_)
      PlaceChild(*child, {alongOffset, acrossOffset}, {along, across});
    else
      PlaceChild(*child, {acrossOffset, alongOffset}, {across, along});
    cursor += slot + spacing_;
  }
}

}  // namespace engine
