#include "game/solitaire/UIPlaySlot.h"

#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"

using engine::Vec3;

void UIPlaySlot::Init(int uniqueCode, int slotType) {
  flipCardSpace = 48;
  unflipCardSpace = 18;
  UISlot::Init(uniqueCode, slotType);
}

int UIPlaySlot::TableauPoints(const UICard* card) const {
  const UICard* topOpen = GetTopOpenCard();
  int points = (!topOpen || topOpen == card) ? 5 : 0;
  // A king that only changes empty piles gains nothing.
  if (card->rank == Define::RankCount && cardList.empty()) points = 0;
  return points;
}

bool UIPlaySlot::NewTopIsFaceDown() const { return !cardList.empty() && !cardList.back()->flip; }

void UIPlaySlot::OnCardClick(UICard* uiCard, int index) {
  if (!uiCard->flip || slotState == SlotState::drag || slotState == SlotState::drop || !rule) return;
  const bool isTop = index == Count() - 1;
  UISlot* target = isTop ? rule->GetAvailableSlot(uiCard) : rule->GetAvailablePlaySlot(uiCard);
  if (!target) {
    UICard::PlayShake(PeekCards(Count() - index));
    return;
  }
  std::vector<UICard*> cards = PopCards(Count() - index);
  const int points = target->type == CardAnchor::WIN_SLOT_TYPE ? 10 : TableauPoints(uiCard);
  DataMoveHistory::Instance()->Add(
      Move::CreateMove(uc, target->uc, static_cast<int>(cards.size()), NewTopIsFaceDown(), points, true));
  if (UIGame* game = UIGame::gInstance.Get()) {
    game->AddScore(points, true);
    game->AddMove(1);
  }
  target->MoveCard(cards, false);
  OnCardMoved();
}

void UIPlaySlot::OnCardDrop(UICard* uiCard) {
  if (slotState != SlotState::drag) return;
  slotState = SlotState::drop;
  const std::vector<UICard*> group = moveCtrl->cardList;
  UISlot* target = rule ? rule->GetDropSlot(uiCard) : nullptr;
  if (!target || (target->type == CardAnchor::WIN_SLOT_TYPE && group.size() > 1)) {
    PlayReverseMove();
    return;
  }
  int points = 0;
  if (target->type == CardAnchor::WIN_SLOT_TYPE) {
    target->PlayParticle(uiCard->suit);
    UIControl::PlayAudio("se_placewincard");
    points = 10;
  } else {
    UIControl::PlayAudio("se_placecard");
    points = TableauPoints(uiCard);
  }
  DataMoveHistory::Instance()->Add(
      Move::CreateMove(uc, target->uc, static_cast<int>(group.size()), NewTopIsFaceDown(), points, true));
  if (UIGame* game = UIGame::gInstance.Get()) {
    game->AddScore(points, true);
    game->AddMove(1);
  }
  target->AddCards(group);
  target->SetRefresh();
  OnCardMoved();
  slotState = SlotState::none;
}

void UIPlaySlot::MovingCard(const std::vector<Vec3>& positions, bool isundo) {
  moveCtrl->SmartMove(positions, ArriveTime, [this, isundo] {
    if (!isundo) UIControl::PlayAudio("se_placecard");
    SetRefresh();
    slotState = SlotState::none;
    if (UIGame* game = UIGame::gInstance.Get()) game->SetCanClick(true);
  });
}

void UIPlaySlot::OnCardMoved() {
  if (UICard* top = Peek()) top->Flip(true, true, 0.1f);
  RecordOpenCard();
}

void UIPlaySlot::AddCard(UICard* card) {
  UISlot::AddCard(card);
  RecordOpenCard();
}

void UIPlaySlot::AddCards(const std::vector<UICard*>& cards) {
  UISlot::AddCards(cards);
  RecordOpenCard();
}

std::vector<Vec3> UIPlaySlot::GetEmptyPosition(int num) const {
  std::vector<Vec3> positions;
  if (num <= 0) return positions;
  Vec3 next = GetPosition();
  for (const UICard* card : cardList) next.y -= card->flip ? flipCardSpace : unflipCardSpace;
  for (int i = 0; i < num; ++i) {
    positions.push_back(next);
    next.y -= flipCardSpace;
  }
  return positions;
}

void UIPlaySlot::SetRefresh() {
  Vec3 next = GetPosition();
  for (UICard* card : cardList) {
    card->SetPosition(next);
    card->SetToLast();
    card->SetCardActive(true);
    next.y -= card->flip ? flipCardSpace : unflipCardSpace;
  }
}

bool UIPlaySlot::CanDropCard(const UICard* card) const {
  if (slotState != SlotState::none || !card) return false;
  const UICard* top = Peek();
  if (!top) return card->rank == Define::RankCount;
  return !top->IsSameColor(card) && top->rank == card->rank + 1;
}

void UIPlaySlot::RecordOpenCard() {
  const UIGame* game = UIGame::gInstance.Get();
  if (game && (game->isAutoPlay || game->isWin || !game->isPlayingGame)) return;
  OpenCardList.clear();
  for (UICard* card : cardList)
    if (card->flip) OpenCardList.push_back(card);
  if (UIGame* screen = UIGame::gInstance.Get()) screen->CheckForAutoPlay();
}
