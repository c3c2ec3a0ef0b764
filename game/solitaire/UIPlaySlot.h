#pragma once

#include "game/solitaire/UISlot.h"

// A tableau pile: fans downwards, takes a king when empty or the next lower card of the
// other colour, and turns its new top card up after cards leave it.
class UIPlaySlot : public UISlot {
 public:
  float flipCardSpace = 48;
  float unflipCardSpace = 18;
  // Face-up cards as last recorded, bottom first; the first one starts the face-up run.
  std::vector<UICard*> OpenCardList;

  void Init(int uniqueCode, int slotType) override;
  // Tap: send the card and those above it to the best pile, or shake.
  void OnCardClick(UICard* uiCard, int index) override;
  // Release of a dragged group: drop on the pile under it, or slide back.
  void OnCardDrop(UICard* uiCard) override;
  void MovingCard(const std::vector<engine::Vec3>& positions, bool isundo) override;
  // Turns the new top card up and records the open cards.
  void OnCardMoved() override;
  void AddCard(UICard* card) override;
  void AddCards(const std::vector<UICard*>& cards) override;
  std::vector<engine::Vec3> GetEmptyPosition(int num) const override;
  void SetRefresh() override;
  bool CanDropCard(const UICard* card) const override;
  // Rebuilds OpenCardList, unless no game is being played by hand.
  void RecordOpenCard() override;

  UICard* GetTopOpenCard() const { return OpenCardList.empty() ? nullptr : OpenCardList.front(); }
  const std::vector<UICard*>& GetOpenCardList() const { return OpenCardList; }
  // Sends the dragged group back.
  void PlayReverseMove() { UISlot::PlayReverseMove(); }

 private:
  // Base points of moving the group that starts with card to another tableau pile.
  int TableauPoints(const UICard* card) const;
  // Whether the pile's new top card is face down (it will be turned up by this move).
  bool NewTopIsFaceDown() const;
};
