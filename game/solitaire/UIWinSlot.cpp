/*
 * Gives foundations their own reactions: arrivals trigger a win check, landings play a suit effect
 * and sound, and the top card is shown once a drag begins. One effect is held at a time, and
 * suitInSlot decides whether it is replayed or replaced.
 */
#include "game/solitaire/UIWinSlot.h"

#include "game/solitaire/GameSession.h"
#include "game/solitaire/UICard.h"

void UIWinSlot::OnCardDrag(UICard* uiCard, int index) {
  UISlot::OnCardDrag(uiCard, index);
  SetLastCardShow();
}

void UIWinSlot::PlayLanding(int suit) {
  PlayParticle(suit);
  PlaySound("se_placewincard");
}

void UIWinSlot::AddCard(UICard* card) {
  // Added first, so the win check runs with the card already in the pile.
  UISlot::AddCard(card);
  if (GameSession* session = Session()) session->CheckAndShowWin();
}

void UIWinSlot::AddCards(const std::vector<UICard*>& cards) {
  UISlot::AddCards(cards);
  if (GameSession* session = Session()) session->CheckAndShowWin();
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
  // The old effect must go before the assignment below overwrites the reference to it.
  DeleteParticle();
  uiPokerDown = UIPokerDown::Create(parentTrans, suit, true);
  suitInSlot = suit;
}

void UIWinSlot::DeleteParticle() {
  if (UIPokerDown* effect = uiPokerDown.Get()) effect->Delete();
  // suitInSlot keeps its value, yet the emptied reference makes the next PlayParticle create an
  // effect even for the same suit.
  uiPokerDown.Reset();
}
