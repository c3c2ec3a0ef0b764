/*
 * Plays the click sound, when a dialog host exists, before the ordinary click.
 */
#include "game/framework/UIButton.h"

#include "game/framework/DialogHost.h"

void UIButton::OnPointerClick(const engine::PointerEvent& event) {
  if (IsInteractable())
    if (DialogHost* host = DialogHost::Current()) host->PlayEffect(ClickSound);
  engine::Button::OnPointerClick(event);
}
