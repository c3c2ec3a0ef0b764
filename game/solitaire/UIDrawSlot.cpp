/*
 * Lays out the waste as a fan of three places and keeps it in shape as cards come and go. Arrivals
 * come through MoveCard, which adds them to cardList before MovingCard shifts the older cards and
 * lands the new ones; after a departure OnCardMoved closes the fan again. The landing callback
 * frees this slot, the deck slot and the session's input.
 */
#include "game/solitaire/UIDrawSlot.h"

#include <algorithm>

#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"

using engine::Vec3;

void UIDrawSlot::Init(int uniqueCode, int slotType) {
  cardSpace = 30;
  UISlot::Init(uniqueCode, slotType);
}

// With a spacing of 30, fromTop 0 gives the anchor, 1 gives 30 left, and 2 or more give 60 left.
Vec3 UIDrawSlot::FanPosition(int fromTop) const {
  const Vec3 anchor = GetPosition();
  return Vec3{anchor.x - cardSpace * static_cast<float>(std::min(fromTop, 2)), anchor.y, 0};
}

void UIDrawSlot::MovingCard(const std::vector<Vec3>& positions, bool isundo) {
  const int arriving = static_cast<int>(positions.size());
  const int count = Count();
  // count includes the newcomers: with one arriving and four in all, index 2 is the old top and
  // moves 30 left, while index 1 moves 60 left.
  if (arriving == 1 && count > 1) cardList[count - 2]->Move(FanPosition(1), FanTime);
  if (arriving <= 2 && count > 2) cardList[count - 3]->Move(FanPosition(2), FanTime);
  moveCtrl->SmartMove(positions, FanTime, [this] {
    const GameSession* session = Session();
    if (session && session->IsDraw3Card()) {
      for (int i = 0; i < Count() - 3; ++i) cardList[i]->SetPosition(FanPosition(2));
    }
    SetRefresh();
    slotState = SlotState::none;
    if (rule && rule->deckSlot) rule->deckSlot->slotState = SlotState::none;
    if (GameSession* session = Session()) session->SetCanClick(true);
  });
}

void UIDrawSlot::OnCardMoved() {
  SetRefresh();
  GameSession* session = Session();
  if (session && session->IsDraw3Card()) session->CheckForAutoPlay();
  const int count = Count();
  if (count >= 1) cardList[count - 1]->Move(FanPosition(0), RefanTime);
  if (count >= 2) cardList[count - 2]->Move(FanPosition(1), RefanTime);
  // The third card normally lies at the fan's end already; it does not when the card that
  // left was taken while its draw was still landing.
  if (count >= 3 && cardList[count - 3]->GetPosition() != FanPosition(2))
    cardList[count - 3]->Move(FanPosition(2), RefanTime);
}

std::vector<Vec3> UIDrawSlot::GetEmptyPosition(int num) const {
  std::vector<Vec3> positions;
  const Vec3 anchor = GetPosition();
  for (int i = 0; i < num; ++i)
    positions.push_back(Vec3{anchor.x - static_cast<float>(num - 1 - i) * cardSpace, anchor.y, 0});
  return positions;
}

void UIDrawSlot::SetRefresh() {
  const int count = Count();
  // With six cards, indexes 2 to 5 show; the fourth from the top lies under the third, ready to be
  // uncovered when the fan shifts.
  for (int i = 0; i < count; ++i) cardList[i]->SetCardActive(count <= 3 || i > count - 5);
}

void UIDrawSlot::SetRefreshPos() {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    cardList[i]->SetPosition(FanPosition(count - 1 - i));
    cardList[i]->SetToLast();
  }
}
