/*
 * Turns presses and drags into a value from 0 to 1. Follow maps the pointer onto the slider's
 * rect, and Set clamps, stores, updates the visuals and notifies last.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Slider::SetFill(Image* fill) { fill_ = fill; }

void Slider::Follow(const PointerEvent& event) {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  const RectTransform* rect = RectTransform::Of(node());
  if (!ui || !rect) return;
  const Rect local = rect->rect();
  if (local.width <= 0) return;
  // With a rect from -100 and 200 wide, a pointer at local x 50 gives 0.75.
  SetValue((ui->PixelToLocal(node(), event.position).x - local.x) / local.width);
}

void Slider::Set(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Gates only the event; fill and handle are refreshed even for an equal value.
  const bool changed = value != value_;
  value_ = value;
  if (Image* fill = fill_.Get()) fill->SetFillAmount(value_);
  // The handle is anchored at the slider's left edge.
  const RectTransform* rect = RectTransform::Of(node());
  if (RectTransform* at = RectTransform::Of(handle_.Get()); at && rect)
    at->SetAnchoredPosition({rect->size().x * value_, 0});
  if (changed && notify) onValueChanged.Invoke(value_);
}

}  // namespace engine
