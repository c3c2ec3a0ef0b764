#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class UICard;
class UISlot;

// The group mover of one pile: the cards being dragged or animated together.
class MoveControl {
 public:
  std::vector<UICard*> cardList;
  engine::Vec3 moveDelta;
  UISlot* sourceSlot = nullptr;

  MoveControl() = default;
  explicit MoveControl(UISlot* source) : sourceSlot(source) {}

  // Replaces the group, bringing each card to the front in order.
  void SetCardList(const std::vector<UICard*>& cards);
  void SetCardList(UICard* card);
  // Shifts every card of the group by delta (a drag step).
  void NormalMove(engine::Vec3 delta);
  // Moves card i to positions[i]; only the last card's arrival calls finishmove.
  void SmartMove(const std::vector<engine::Vec3>& positions, float duration, std::function<void()> finishmove);
  // Sends the group to pos, or back to the source pile's free positions when pos is empty.
  void ReverseMove(const std::optional<std::vector<engine::Vec3>>& pos, float duration,
                   std::function<void()> finishmove);
};
