#include "game/solitaire/UIDeckSlot.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDrawSlot.h"

namespace {

void ReportDraw(int from, int to, int count) {
  DataMoveHistory::Instance()->Add(Move::CreateMove(from, to, count, false, 0, true));
  if (UIGame* game = UIGame::gInstance.Get()) game->AddMove(1);
}

}  // namespace

void UIDeckSlot::OnCardClick(UICard* uiCard, int index) {
  if (!rule || !rule->drawSlot) return;
  if (rule->drawSlot->slotState != SlotState::none || cardList.empty() || slotState != SlotState::none) return;
  slotState = SlotState::animation;
  const UIGame* game = UIGame::gInstance.Get();
  if (game && game->isDraw3Card) {
    Draw3Card(Peek());
  } else {
    Draw1Card(Peek());
  }
}

void UIDeckSlot::Draw1Card(UICard*) {
  UIControl::PlayAudio("se_drawcard1");
  UICard* card = Pop();
  SetRefresh();
  card->Flip(true, false);
  ReportDraw(uc, rule->drawSlot->uc, 1);
  rule->drawSlot->MoveCard(card, false);
}

void UIDeckSlot::Draw3Card(UICard*) {
  UIControl::PlayAudio("se_drawcard3");
  const int n = std::min(3, Count());
  std::vector<UICard*> cards = PopCards(n);
  SetRefresh();
  std::reverse(cards.begin(), cards.end());
  for (UICard* card : cards) {
    card->SetCardActive(true);
    card->Flip(true, false);
    card->SetToLast();
  }
  ReportDraw(uc, rule->drawSlot->uc, n);
  rule->drawSlot->MoveCard(cards, false);
}

void UIDeckSlot::AddDeckCard(const std::vector<UICard*>& cards) {
  slotState = SlotState::animation;
  for (UICard* card : cards) card->Flip(false, false);
  std::vector<UICard*> reversed(cards.rbegin(), cards.rend());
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
      reversed[i]->Move(home, RecycleTime);
    }
  }
  if (reversed.empty()) finish();
  ReportDraw(rule ? rule->drawSlot->uc : 1, uc, static_cast<int>(cards.size()));
}
