#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

// The burst that plays on a foundation when a card lands there; one template per suit.
class UIPokerDown : public engine::Component {
 public:
  // Registers "Prefabs/EF_PokerDown_Spades" ... "_Diamonds" in the resource registry.
  static void RegisterTemplates();
  // The effect of a suit under parent at (0, -65, 0), shown, played when isPlay; null (and
  // "UIPokerDown Create Fail") for a suit outside 1-4.
  static UIPokerDown* Create(engine::Node* parent, int suit, bool isPlay);

  // Plays the burst from its start.
  void Play();
  // Moves the effect under parent at (0, -65, 0).
  void SetParent(engine::Node* parent);
  // Destroys the effect.
  void Delete();
  // Whether the burst is running.
  bool IsPlaying() const;
};
