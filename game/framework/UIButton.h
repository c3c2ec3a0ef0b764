#pragma once

#include "engine/ui/Button.h"

// A button that plays the click sound (respecting the sound switch) before its ordinary click.
class UIButton : public engine::Button {
 public:
  static constexpr const char* ClickSound = "se_btnclick";

  // Plays "se_btnclick" when interactable, then clicks as an ordinary button.
  void OnPointerClick(const engine::PointerEvent& event) override;
};
