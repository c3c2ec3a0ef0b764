#pragma once

#include "game/solitaire/UISlot.h"

// The waste: drawn cards fanned to the left of its anchor; only the top card plays.
class UIDrawSlot : public UISlot {
 public:
  static constexpr float FanTime = 0.25f;
  static constexpr float RefanTime = 0.3f;

  float cardSpace = 30;

  void Init(int uniqueCode, int slotType) override;
  // Arrival of drawn cards, shifting the fan to make room.
  void MovingCard(const std::vector<engine::Vec3>& positions, bool isundo) override;
  // Re-fans the top two cards after one left (also after an undone draw).
  void OnCardMoved() override;
  void UndoOnCardMoved() { OnCardMoved(); }
  // num places on the anchor's row ending at the anchor.
  std::vector<engine::Vec3> GetEmptyPosition(int num) const override;
  // Visibility only: at most the top four cards show.
  void SetRefresh() override;
  // Top card at the anchor, the next 30 left, every other card 60 left.
  void SetRefreshPos();

 private:
  engine::Vec3 FanPosition(int fromTop) const;
};
