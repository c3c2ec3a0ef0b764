/*
 * Carries out what the piles have in common: lifting, dragging, dropping, tapping and receiving
 * cards. A tapped group is popped, reported and given to the target's MoveCard, which animates it
 * in; a dragged group is held in moveCtrl while it is off the pile, then added to the target or
 * sent home. After a move to a target, the source's OnCardMoved tidies up what is left. slotState
 * guards a pile against overlapping actions until a landing callback or the end of a drop sets it
 * back to none.
 */
#include "game/solitaire/UISlot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/Move.h"
#include "game/solitaire/UICard.h"

using engine::Vec3;

GameSession* UISlot::Session() const { return rule ? &rule->Session() : nullptr; }

void UISlot::PlaySound(const std::string& clipname) const {
  if (GameSession* session = Session()) session->PlayAudio(clipname);
}

void UISlot::Init(int uniqueCode, int slotType) {
  uc = uniqueCode;
  type = slotType;
  moveCtrl = std::make_unique<MoveControl>(this);
  slotState = SlotState::none;
}

void UISlot::OnCardDrag(UICard* uiCard, int index) {
  if (slotState != SlotState::none || !MayLift(uiCard, index)) return;
  slotState = SlotState::drag;
  // Lifts the card and those above it: from index 4 of 7, three cards. They leave cardList now and
  // are held in moveCtrl until the drop.
  std::vector<UICard*> group = PopCards(Count() - index);
  if (!group.empty()) moveCtrl->SetCardList(group);
}

void UISlot::OnCardDraging(UICard* uiCard, Vec3 delta) {
  if (slotState == SlotState::drag && uiCard->flip) moveCtrl->NormalMove(delta);
}

void UISlot::OnCardClick(UICard* uiCard, int index) {
  if (!MayLift(uiCard, index) || slotState == SlotState::drag || slotState == SlotState::drop || !rule) return;
  const bool isTop = index == Count() - 1;
  // A top card goes where GetAvailableSlot says; a card with others on it asks
  // GetAvailablePlaySlot, as its whole group moves.
  UISlot* target = isTop ? rule->GetAvailableSlot(uiCard) : rule->GetAvailablePlaySlot(uiCard);
  if (!target) {
    OnTapRefused(index);
    return;
  }
  // Asked before anything is popped, so a held-back move leaves the pile as it was.
  if (!Confirmed(target, Count() - index)) return;
  const std::vector<UICard*> group = PopCards(Count() - index);
  ReportMove(ReportFor(target, group));
  target->MoveCard(group, false);
  OnCardMoved();
}

// Makes a move that Confirmed held back. The table may have changed since, so the state, the lead
// card and the target are tested again, and nothing is popped unless they all pass.
void UISlot::SendTo(UISlot* target, int count) {
  const UICard* lead = count > 0 && count <= Count() ? cardList[Count() - count] : nullptr;
  if (!target || !lead || slotState != SlotState::none || !MayLift(lead, Count() - count) ||
      !target->CanDropCard(lead) || !klondike::TakesGroupOf(target->uc, count)) {
    engine::Log::Info("UISlot: the move held back can no longer be made");
    return;
  }
  const std::vector<UICard*> group = PopCards(count);
  ReportMove(ReportFor(target, group));
  target->MoveCard(group, false);
  OnCardMoved();
}

// True means go ahead now, as it does without a session. On false the caller must not make the
// move; the callback can still make it through SendTo. The Refs are resolved only then: a missing
// source does nothing, and SendTo turns down a missing target.
bool UISlot::Confirmed(UISlot* target, int count) {
  GameSession* session = Session();
  if (!session) return true;
  engine::Ref<UISlot> self(this);
  engine::Ref<UISlot> to(target);
  return session->ConfirmMove(uc, target->uc, count, [self, to, count] {
    if (UISlot* from = self.Get()) from->SendTo(to.Get(), count);
  });
}

void UISlot::OnTapRefused(int index) { UICard::PlayShake(PeekCards(Count() - index)); }

void UISlot::OnCardDrop(UICard* uiCard) {
  if (slotState != SlotState::drag) return;
  slotState = SlotState::drop;
  const std::vector<UICard*> group = moveCtrl->cardList;
  UISlot* target = rule ? rule->GetDropSlot(uiCard) : nullptr;
  if (!target || !klondike::TakesGroupOf(target->uc, static_cast<int>(group.size()))) {
    PlayReverseMove();
    return;
  }
  // The group is off the pile while dragged: held back, it goes home first.
  if (!Confirmed(target, static_cast<int>(group.size()))) {
    PlayReverseMove();
    return;
  }
  target->PlayLanding(uiCard->suit);
  ReportMove(ReportFor(target, group));
  target->AddCards(group);
  target->SetRefresh();
  OnCardMoved();
  slotState = SlotState::none;
}

void UISlot::MovingCard(const std::vector<Vec3>& positions, bool isundo) {
  moveCtrl->SmartMove(positions, ArriveTime, [this, isundo] {
    // An undone move lands without the landing effect.
    if (UICard* top = Peek(); top && !isundo) PlayLanding(top->suit);
    SetRefresh();
    slotState = SlotState::none;
    if (GameSession* session = Session()) session->SetCanClick(true);
  });
}

void UISlot::AddCard(UICard* card) {
  card->SetSlot(this);
  cardList.push_back(card);
}

void UISlot::AddCards(const std::vector<UICard*>& cards) {
  // The qualified call skips overrides, so a subclass that does more on arrival, as UIPlaySlot
  // does, does it once per group and not once per card.
  for (UICard* card : cards) UISlot::AddCard(card);
}

std::vector<Vec3> UISlot::GetEmptyPosition(int num) const { return std::vector<Vec3>(std::max(num, 0), GetPosition()); }

void UISlot::SetRefresh() {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    UICard* card = cardList[i];
    card->SetPosition(GetPosition());
    card->SetToLast();
    // The top two show, so the card below is already drawn when the top one leaves.
    card->SetCardActive(i >= count - 2);
  }
}

bool UISlot::MayLift(const UICard* card, int index) const { return klondike::MayLift(uc, index, Count(), card->flip); }

bool UISlot::CanDropCard(const UICard* card) const {
  return card && klondike::Accepts(uc, Peek() ? Peek()->uc : klondike::NoCard, card->uc, slotState != SlotState::none);
}

klondike::Pile UISlot::RulePile() const {
  klondike::Pile pile;
  pile.cards.reserve(cardList.size());
  pile.up.reserve(cardList.size());
  for (const UICard* card : cardList) {
    pile.cards.push_back(card->uc);
    pile.up.push_back(card->flip);
  }
  pile.busy = slotState != SlotState::none;
  return pile;
}

bool UISlot::IsOverlap(const UICard* card) const {
  const Vec3 reference = cardList.empty() ? GetPosition() : cardList.back()->GetPosition();
  const Vec3 p = card->GetPosition();
  return std::fabs(p.x - reference.x) < OverlapX && std::fabs(p.y - reference.y) < OverlapY;
}

void UISlot::SetParent(engine::Node* parent) {
  parentTrans = parent;
  node()->SetParent(parent);
  node()->SetLocalScale(Vec3::One());
  node()->SetLocalPosition(Vec3{0, 0, 0});
}

Vec3 UISlot::GetPosition() const {
  if (!parentTrans) return Vec3{0, -AnchorOffsetY, 0};
  // SetParent keeps the slot node at its parent's origin, so the parent's position gives the
  // pile's place.
  const Vec3 anchor = parentTrans->localPosition();
  return Vec3{anchor.x, anchor.y - AnchorOffsetY, 0};
}

int UISlot::IndexOf(const UICard* card) const {
  if (!card) return -1;
  for (size_t i = 0; i < cardList.size(); ++i)
    if (cardList[i]->uc == card->uc) return static_cast<int>(i);
  return -1;
}

void UISlot::OnUICardClick(UICard* card) {
  const int index = IndexOf(card);
  if (index >= 0) OnCardClick(card, index);
}

void UISlot::OnUICardDrag(UICard* card) {
  const int index = IndexOf(card);
  if (index >= 0) OnCardDrag(card, index);
}

void UISlot::MoveCard(UICard* card, bool isundo) { MoveCard(std::vector<UICard*>{card}, isundo); }

void UISlot::MoveCard(const std::vector<UICard*>& cards, bool isundo) {
  slotState = SlotState::animation;
  moveCtrl->SetCardList(cards);
  // Landing places depend on what lies here before the newcomers.
  const std::vector<Vec3> positions = GetEmptyPosition(static_cast<int>(cards.size()));
  if (cards.size() == 1) {
    AddCard(cards.front());
  } else {
    AddCards(cards);
  }
  // Overrides expect the newcomers in cardList already: UIDrawSlot counts back past them to find
  // the older cards to shift.
  MovingCard(positions, isundo);
  // After starting the moves: a card taken over mid-flight ends its old move first, and that
  // end frees input for the pile it was heading to.
  if (GameSession* session = Session()) session->SetCanClick(false);
}

UICard* UISlot::Pop() {
  if (cardList.empty()) return nullptr;
  UICard* card = cardList.back();
  cardList.pop_back();
  return card;
}

std::vector<UICard*> UISlot::PopCards(int num) {
  // All or nothing: asking for five cards of a pile of three returns none and removes none.
  // Otherwise the order stays bottom first, so front() is the lead.
  if (num <= 0 || Count() < num) return {};
  std::vector<UICard*> cards(cardList.end() - num, cardList.end());
  cardList.resize(cardList.size() - num);
  return cards;
}

std::vector<UICard*> UISlot::PeekCards(int num) const {
  if (num <= 0 || Count() < num) return {};
  return std::vector<UICard*>(cardList.end() - num, cardList.end());
}

void UISlot::PlayReverseMove() {
  const std::vector<UICard*> group = moveCtrl->cardList;
  // Worked out before the group is added back; otherwise its own cards would be counted and it
  // would land too low in a fanned pile.
  const std::vector<Vec3> positions = GetEmptyPosition(static_cast<int>(group.size()));
  AddCards(group);
  // With nothing to tween, the end is called here, so the slot does not stay busy.
  if (group.empty()) {
    OnReverseMoveEnd();
    return;
  }
  moveCtrl->ReverseMove(positions, ReturnTime, [this] { OnReverseMoveEnd(); });
}

void UISlot::OnReverseMoveEnd() {
  SetRefresh();
  slotState = SlotState::none;
}

// Call it after the group is popped and before OnCardMoved: it reads what is left, and OnCardMoved
// can turn the new top up. Sending the one open card off two face-down ones gives emptied false
// and newTopFaceDown true.
klondike::MoveReport UISlot::ReportFor(const UISlot* target, const std::vector<UICard*>& group) const {
  const UICard* lead = group.empty() ? nullptr : group.front();
  klondike::AfterLeaving after;
  after.leadStartsRun = LeadsOpenRun(lead);
  after.emptied = cardList.empty();
  after.newTopFaceDown = !cardList.empty() && !cardList.back()->flip;
  return klondike::ReportMove(uc, target->uc, static_cast<int>(group.size()), lead ? lead->uc : klondike::NoCard,
                              after);
}

void UISlot::ReportMove(const klondike::MoveReport& report) {
  DataMoveHistory::Instance()->Add(
      Move::CreateMove(report.from, report.to, report.count, report.flip, report.points, true));
  if (GameSession* session = Session()) {
    // A stock cycle adds nothing to the score here but still counts as one move.
    if (!klondike::IsStockCycle(report.from, report.to)) session->AddScore(report.points, true);
    session->AddMove(1);
  }
}
