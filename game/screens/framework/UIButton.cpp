/*
 * Plays the click sound only while interactable, before the base handling.
 */
#include "game/screens/framework/UIButton.h"

#include "game/screens/UIControl.h"

void UIButton::OnPointerClick(const engine::PointerEvent& event) {
  if (IsInteractable()) UIControl::PlayAudio(ClickSound);
  engine::Button::OnPointerClick(event);
}
