#pragma once

#include "game/solitaire/UISlot.h"

// The stock: a tap draws one or three cards onto the waste; the recycle puts the waste back.
class UIDeckSlot : public UISlot {
 public:
  static constexpr float RecycleTime = 0.2f;

  // Draws, unless the stock or the waste is busy or the stock is empty.
  void OnCardClick(UICard* uiCard, int index) override;
  // The stock cannot be dragged.
  void OnCardDrag(UICard* uiCard, int index) override {}
  void OnCardDraging(UICard* uiCard, engine::Vec3 delta) override {}
  void OnCardDrop(UICard* uiCard) override {}

  // Draws the top card onto the waste.
  void Draw1Card(UICard* card);
  // Draws up to three cards onto the waste, the former top leftmost.
  void Draw3Card(UICard* card);
  // Takes every waste card back (bottom first), face down, the first drawn on top.
  void AddDeckCard(const std::vector<UICard*>& cards);
};
