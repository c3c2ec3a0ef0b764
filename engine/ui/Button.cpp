/*
 * Tracks one press from pointer down to its end and mirrors it in the node's scale and the target
 * graphic's colour. Pointer up, disabling and switching off interaction or the press scale all end
 * it through Release, which does nothing unless pressed_ is set.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) Release();
  ApplyColor();
}

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(node());
}

void Button::SetPressScaleEnabled(bool on) {
  // Release must come before the flag changes, since it restores the scale only while
  // pressScaleEnabled_ is true.
  if (!on) Release();
  pressScaleEnabled_ = on;
}

void Button::SetColorTransition(ColorTransition colors, Graphic* target) {
  colors_ = colors;
  hasTransition_ = true;
  target_ = target ? target : (node() ? node()->GetComponent<Graphic>() : nullptr);
  ApplyColor();
}

void Button::ClearColorTransition() { hasTransition_ = false; }

void Button::ApplyColor() {
  if (!hasTransition_) return;
  Graphic* graphic = target_.Get();
  if (!graphic) return;
  graphic->SetColor(!IsInteractable() ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (pressScaleEnabled_ && node()) {
    // Saved at each press, so a node scaled elsewhere gets its own scale back; the pressed_ check
    // above keeps a second press from saving the shrunken one.
    restScale_ = node()->localScale();
    node()->SetLocalScale(restScale_ * pressScale_);
  }
  ApplyColor();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (pressScaleEnabled_ && node()) node()->SetLocalScale(restScale_);
  ApplyColor();
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnDisable() { Release(); }

}  // namespace engine
