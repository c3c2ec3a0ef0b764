#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/foundation/TypeName.h"
#include "game/solitaire/KlondikeRules.h"
#include "game/solitaire/MoveControl.h"

class UICard;
class DataSolitaireRule;
class GameSession;

// Base of every pile: an ordered list of cards (bottom first), the operations all piles share,
// the drag-and-drop state machine and the routing of card input to the pile kinds.
class UISlot : public engine::Component {
 public:
  enum class SlotState { none = 0, drag = 1, drop = 2, animation = 3 };

  // Below the anchor by this much lies the pile's first card.
  static constexpr float AnchorOffsetY = 65;
  static constexpr float OverlapX = 60, OverlapY = 110;
  static constexpr float ArriveTime = 0.23f;
  static constexpr float ReturnTime = 0.3f;

  std::vector<UICard*> cardList;
  int uc = 0;
  int type = 0;
  engine::Node* parentTrans = nullptr;
  std::unique_ptr<MoveControl> moveCtrl;
  SlotState slotState = SlotState::none;
  // The rule object that owns this pile; answers where cards may go.
  DataSolitaireRule* rule = nullptr;

  // A new empty scene object named after the pile class, with a T attached.
  template <class T>
  static T* Create() {
    engine::Node* node = engine::Engine::Current()->CreateNode(TypeName<T>());
    return node->AddComponent<T>();
  }

  // Sets the codes, a fresh group mover and state none.
  virtual void Init(int uniqueCode, int slotType);
  // Tap: sends the card and those above it where the rules say (a card inside a face-up run only
  // to another tableau pile), or refuses. Only face-up cards of a pile that is not being dragged.
  virtual void OnCardClick(UICard* uiCard, int index);
  // Begins dragging the card and those above it (face up, from a pile at rest).
  virtual void OnCardDrag(UICard* uiCard, int index);
  // Moves the dragged group by delta.
  virtual void OnCardDraging(UICard* uiCard, engine::Vec3 delta);
  // Release of a dragged group: it lands on the pile under it that takes it, or slides back.
  virtual void OnCardDrop(UICard* uiCard);
  // Animates the mover's group to positions; the end plays the landing (not on undo), settles
  // the pile and frees input.
  virtual void MovingCard(const std::vector<engine::Vec3>& positions, bool isundo);
  // The source's reaction after cards left it.
  virtual void OnCardMoved() { SetRefresh(); }
  virtual void AddCard(UICard* card);
  virtual void AddCards(const std::vector<UICard*>& cards);
  // Where the next num cards would lie.
  virtual std::vector<engine::Vec3> GetEmptyPosition(int num) const;
  // Puts every card in place and order; shows only the top two.
  virtual void SetRefresh();
  // Whether the rules let this pile take the card now.
  bool CanDropCard(const UICard* card) const;
  // Whether a dragged card is within reach of this pile.
  virtual bool IsOverlap(const UICard* card) const;
  virtual void DeleteParticle() {}
  virtual void PlayParticle(int suit) {}
  virtual void RecordOpenCard() {}
  // Sound and effect of cards landing here, led by a card of this suit.
  virtual void PlayLanding(int suit) {}
  // The pile as the rules see it.
  klondike::Pile RulePile() const;

  // The screen the owning rule object plays on; null for a pile outside a table.
  GameSession* Session() const;

  // Puts the pile under its anchor at the anchor's origin.
  void SetParent(engine::Node* parent);
  // Where the first card lies: the anchor's position, 65 lower.
  engine::Vec3 GetPosition() const;
  // Routes card input to the pile kind; a card not in the pile is ignored.
  void OnUICardClick(UICard* card);
  void OnUICardDrag(UICard* card);
  void OnUICardDraging(UICard* card, engine::Vec3 delta) { OnCardDraging(card, delta); }
  void OnUICardDrop(UICard* card) { OnCardDrop(card); }
  // Animated arrival of cards at this pile.
  void MoveCard(UICard* card, bool isundo);
  void MoveCard(const std::vector<UICard*>& cards, bool isundo);
  // Sends the top count cards to target as a tap would, recording the move; nothing when they
  // may not go there now.
  void SendTo(UISlot* target, int count);
  // Removes and returns the top card; null when empty.
  UICard* Pop();
  UICard* Peek() const { return cardList.empty() ? nullptr : cardList.back(); }
  // The top num cards, bottom first, removed; nothing when the pile holds fewer.
  std::vector<UICard*> PopCards(int num);
  std::vector<UICard*> PeekCards(int num) const;
  bool Equal(const UISlot* slot) const { return slot && slot->uc == uc; }
  int Count() const { return static_cast<int>(cardList.size()); }
  // Index of the card in the pile (by code), or -1.
  int IndexOf(const UICard* card) const;

 protected:
  // A sound effect through the session, when the pile is on a table.
  void PlaySound(const std::string& clipname) const;
  // What moving group (already taken off this pile) to target is worth and records.
  klondike::MoveReport ReportFor(const UISlot* target, const std::vector<UICard*>& group) const;
  // Records the move in the history and tells the game screen: one more move and, for a card
  // move, its points.
  void ReportMove(const klondike::MoveReport& report);
  // Whether a group led by card starts this pile's face-up run as last recorded.
  virtual bool LeadsOpenRun(const UICard* card) const { return true; }
  // A tap found nowhere for the cards from index up: they shake.
  virtual void OnTapRefused(int index);
  // Whether the rules let the card at index (with those above it) be tapped or dragged away.
  bool MayLift(const UICard* card, int index) const;
  // Whether the screen lets the player's move of the top count cards to target go ahead now; when
  // it does not, it may make the move later through SendTo.
  bool Confirmed(UISlot* target, int count);
  // Puts a dragged group back and slides it home; nothing is recorded.
  void PlayReverseMove();
  // Called when a slide-back has ended.
  virtual void OnReverseMoveEnd();
};
