/*
 * Runs the stock: a tap moves cards to the waste, and a recycle brings them back face down. A draw
 * marks this slot as animating, lets klondike::TakeDraw pick the cards, turns them up, reports the
 * move and hands them to the waste's MoveCard. The waste's landing callback then sets this slot
 * back to none, so both slots are busy until the cards land; a recycle frees the slot in its own
 * callback here.
 */
#include "game/solitaire/UIDeckSlot.h"

#include "engine/core/Log.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDrawSlot.h"

void UIDeckSlot::OnCardClick(UICard* uiCard, int index) {
  if (!rule || !rule->drawSlot) return;
  if (rule->drawSlot->slotState != SlotState::none || cardList.empty() || slotState != SlotState::none) return;
  slotState = SlotState::animation;
  const GameSession* session = Session();
  if (session && session->IsDraw3Card()) {
    Draw3Card(Peek());
  } else {
    Draw1Card(Peek());
  }
}

void UIDeckSlot::Draw1Card(UICard*) {
  PlaySound("se_drawcard1");
  const std::vector<UICard*> cards = klondike::TakeDraw(cardList, false);
  SetRefresh();
  for (UICard* card : cards) card->Flip(true, false);
  ReportMove(ReportFor(rule->drawSlot, cards));
  rule->drawSlot->MoveCard(cards, false);
}

void UIDeckSlot::Draw3Card(UICard*) {
  PlaySound("se_drawcard3");
  const std::vector<UICard*> cards = klondike::TakeDraw(cardList, true);
  SetRefresh();
  for (UICard* card : cards) {
    card->SetCardActive(true);
    card->Flip(true, false);
    card->SetToLast();
  }
  ReportMove(ReportFor(rule->drawSlot, cards));
  rule->drawSlot->MoveCard(cards, false);
}

void UIDeckSlot::AddDeckCard(const std::vector<UICard*>& cards) {
  slotState = SlotState::animation;
  for (UICard* card : cards) card->Flip(false, false);
  const std::vector<UICard*> reversed = klondike::TurnOver(cards);
  AddCards(reversed);
  const engine::Vec3 home = GetPosition();
  auto finish = [this] {
    SetRefresh();
    slotState = SlotState::none;
    engine::Log::Info("AddDeckCard finish callback");
  };
  for (size_t i = 0; i < reversed.size(); ++i) {
    // The first card always travels: it carries the end of the recycle.
    if (i == 0) {
      reversed[i]->Move(home, RecycleTime, 0, finish);
    } else if (reversed[i]->GetCardActive()) {
      // Hidden cards skip the tween; SetRefresh in finish puts them in place.
      reversed[i]->Move(home, RecycleTime);
    }
  }
  // With no cards no move would call finish, and the slot would stay in animation and refuse
  // further taps.
  if (reversed.empty()) finish();
  ReportMove(klondike::ReportMove(CardAnchor::DRAW_SLOT_UC, uc, static_cast<int>(cards.size()), klondike::NoCard, {}));
}
