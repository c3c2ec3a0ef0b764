/*
 * Lays out a tableau pile and keeps OpenCardList, the record of its face-up cards. Adding cards or
 * having them leave ends in RecordOpenCard, which also lets the session check for auto-play.
 * Popping cards does not touch the record, so until OnCardMoved runs, LeadsOpenRun still answers
 * for the pile as it was before the group left.
 */
#include "game/solitaire/UIPlaySlot.h"

#include "game/solitaire/GameSession.h"
#include "game/solitaire/UICard.h"

using engine::Vec3;

void UIPlaySlot::Init(int uniqueCode, int slotType) {
  flipCardSpace = 48;
  unflipCardSpace = 18;
  UISlot::Init(uniqueCode, slotType);
}

bool UIPlaySlot::LeadsOpenRun(const UICard* card) const {
  const UICard* topOpen = GetTopOpenCard();
  return !topOpen || topOpen == card;
}

void UIPlaySlot::PlayLanding(int suit) { PlaySound("se_placecard"); }

void UIPlaySlot::OnCardMoved() {
  // Flip changes the flag at once, so the record below already counts the new top.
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
  // Two face-down cards and one face-up card put the first place 18 + 18 + 48 = 84 below the
  // anchor; the next is 48 lower.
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

void UIPlaySlot::RecordOpenCard() {
  const GameSession* session = Session();
  // During auto-play, after a win or outside play the old record stays.
  if (session && (session->IsAutoPlay() || session->IsWin() || !session->IsPlayingGame())) return;
  OpenCardList.clear();
  for (UICard* card : cardList)
    if (card->flip) OpenCardList.push_back(card);
  if (GameSession* session = Session()) session->CheckForAutoPlay();
}
