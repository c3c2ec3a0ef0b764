#pragma once

#include <string>

#include "engine/ui/UiBuilder.h"

// The two celebrations the game screen shows between the last card landing and the win
// dialog: full-screen panels, inactive until shown, whose emitters play when they are.
class WinCelebrationTemplate {
 public:
  // Confetti shot from both lower corners and falling from the top (backgrounds 0 to 2).
  static engine::ui::NodeSpec Confetti(const std::string& name);
  // Fireworks bursting over the table with a light confetti fall (the other backgrounds).
  static engine::ui::NodeSpec Fireworks(const std::string& name);
};
