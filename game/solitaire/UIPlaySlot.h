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
  // Turns the new top card up and records the open cards.
  void OnCardMoved() override;
  void AddCard(UICard* card) override;
  void AddCards(const std::vector<UICard*>& cards) override;
  std::vector<engine::Vec3> GetEmptyPosition(int num) const override;
  void SetRefresh() override;
  // Rebuilds OpenCardList, unless no game is being played by hand.
  void RecordOpenCard() override;
  void PlayLanding(int suit) override;

  UICard* GetTopOpenCard() const { return OpenCardList.empty() ? nullptr : OpenCardList.front(); }
  const std::vector<UICard*>& GetOpenCardList() const { return OpenCardList; }
  // Sends the dragged group back.
  void PlayReverseMove() { UISlot::PlayReverseMove(); }

 protected:
  bool LeadsOpenRun(const UICard* card) const override;
};
