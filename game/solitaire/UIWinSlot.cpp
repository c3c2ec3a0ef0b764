#include "game/solitaire/UIWinSlot.h"

#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"

void UIWinSlot::OnCardClick(UICard* uiCard, int index) {
  if (!uiCard->flip || index != Count() - 1 || slotState == SlotState::drag || slotState == SlotState::drop || !rule)
    return;
  UISlot* target = rule->GetAvailableSlot(uiCard);
  if (!target) return;
  UICard* card = Pop();
  ReportTopCardMove(target, target->type == CardAnchor::PLAY_SLOT_TYPE ? -10 : 0);
  target->MoveCard(card, false);
  SetLastCardShow();
}

void UIWinSlot::OnCardDrag(UICard* uiCard, int index) {
  if (index != Count() - 1) return;
  UISlot::OnCardDrag(uiCard, index);
  SetLastCardShow();
}

void UIWinSlot::OnCardDrop(UICard* uiCard) {
  if (slotState != SlotState::drag) return;
  slotState = SlotState::drop;
  UISlot* target = rule ? rule->GetDropSlot(uiCard) : nullptr;
  if (!target) {
    PlayReverseMove();
    return;
  }
  int points = 0;
  if (target->type == CardAnchor::WIN_SLOT_TYPE) {
    target->PlayParticle(uiCard->suit);
    UIControl::PlayAudio("se_placewincard");
  } else {
    UIControl::PlayAudio("se_placecard");
    points = -10;
  }
  ReportTopCardMove(target, points);
  const std::vector<UICard*> group = moveCtrl->cardList;
  target->AddCards(group);
  target->SetRefresh();
  SetLastCardShow();
  slotState = SlotState::none;
}

void UIWinSlot::MovingCard(const std::vector<engine::Vec3>& positions, bool isundo) {
  moveCtrl->SmartMove(positions, ArriveTime, [this, isundo] {
    if (!isundo) {
      UIControl::PlayAudio("se_placewincard");
      if (UICard* top = Peek()) PlayParticle(top->suit);
    }
    SetRefresh();
    slotState = SlotState::none;
    if (UIGame* game = UIGame::gInstance.Get()) game->SetCanClick(true);
  });
}

bool UIWinSlot::CanDropCard(const UICard* card) const {
  if (!card) return false;
  const UICard* top = Peek();
  if (!top) return card->rank == 1;
  return top->IsSameSuit(card) && card->rank == top->rank + 1;
}

void UIWinSlot::AddCard(UICard* card) {
  UISlot::AddCard(card);
  if (UIGame* game = UIGame::gInstance.Get()) game->CheckAndShowWin();
}

void UIWinSlot::AddCards(const std::vector<UICard*>& cards) {
  UISlot::AddCards(cards);
  if (UIGame* game = UIGame::gInstance.Get()) game->CheckAndShowWin();
}

void UIWinSlot::SetLastCardShow() {
  if (UICard* top = Peek()) top->SetCardActive(true);
}

void UIWinSlot::SetParticleParent(engine::Node* parent, int i) {
  if (UIPokerDown* effect = uiPokerDown.Get()) {
    effect->SetParent(parent);
    return;
  }
  uiPokerDown = UIPokerDown::Create(parent, i + 1, false);
}

void UIWinSlot::PlayParticle(int suit) {
  UIPokerDown* effect = uiPokerDown.Get();
  if (effect && suit == suitInSlot) {
    effect->Play();
    return;
  }
  DeleteParticle();
  uiPokerDown = UIPokerDown::Create(parentTrans, suit, true);
  suitInSlot = suit;
}

void UIWinSlot::DeleteParticle() {
  if (UIPokerDown* effect = uiPokerDown.Get()) effect->Delete();
  uiPokerDown.Reset();
}
