#pragma once

#include "engine/core/Ref.h"
#include "game/solitaire/UIPokerDown.h"
#include "game/solitaire/UISlot.h"

// A foundation: builds one suit from the ace up; a landing card plays the suit's burst.
class UIWinSlot : public UISlot {
 public:
  engine::Ref<UIPokerDown> uiPokerDown;
  int suitInSlot = 0;

  // The base drag, then the card below shows at once.
  void OnCardDrag(UICard* uiCard, int index) override;
  void OnCardMoved() override { SetLastCardShow(); }
  // Each arrival asks the game screen to check for a win.
  void AddCard(UICard* card) override;
  void AddCards(const std::vector<UICard*>& cards) override;
  void DeleteParticle() override;
  // Replays the effect of this suit, or replaces the effect with the suit's one.
  void PlayParticle(int suit) override;
  // The suit's burst and the foundation's sound.
  void PlayLanding(int suit) override;

  // Shows the top card, if any.
  void SetLastCardShow();
  // Moves the effect under parent, or makes the (unplayed) effect of suit i + 1 there.
  void SetParticleParent(engine::Node* parent, int i);

 protected:
  // A tap with nowhere to go is silently ignored.
  void OnTapRefused(int index) override {}
};
