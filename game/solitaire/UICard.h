#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/PointerHandlers.h"

class GameSession;
class UISlot;

// One of the 52 card views: identity, face-up state, skins, movement, flip and input.
// Built from the template "Prefabs/UICard" (root hit area, shake node, two flip halves).
class UICard : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IPointerClickHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UICard";
  static constexpr float Width = 96, Height = 136;
  // Where cards wait off the visible table.
  static constexpr engine::Vec3 OffTable{1000, 1000, 0};
  // Moves run this much of their time while auto-complete plays.
  static constexpr float AutoPlayTimeScale = 0.45f;

  UISlot* parentSlot = nullptr;
  // The screen the card is played on (skins, sounds, the clock); a card without one is only shown.
  GameSession* session = nullptr;
  bool flip = false;
  int rank = 0;
  int suit = 0;
  int uc = 0;
  engine::Node* mCardFrontScale = nullptr;
  engine::Node* mCardBackScale = nullptr;
  engine::Node* frontParent = nullptr;
  engine::Node* backParent = nullptr;
  engine::TweenAnimation* mAniShake = nullptr;
  engine::AnimationCurve moveAnimationCurve = engine::AnimationCurve::EaseInOut();
  engine::Ref<engine::Node> cardFront;
  engine::Ref<engine::Node> cardBack;
  float Rate = 1;
  bool isDrag = false;

  // Registers "Prefabs/UICard" in the resource registry.
  static void RegisterTemplate();
  // A card from the template; under parent it waits at (1000, 1000, 0) with scale 1.
  static UICard* Create(engine::Node* parent);

  // Sets code, suit and rank, then applies the current skins.
  void SetData(int uc, int suit, int rank);
  // Rebuilds the front skin from the session's card-front index.
  void SetSkinFront();
  // Rebuilds the back skin from the session's card-back index.
  void SetSkinBack();
  // Places the card at once, completing any move still running for it.
  void SetPosition(engine::Vec3 p);
  engine::Vec3 GetPosition() const;
  // Draws the card above its siblings.
  void SetToLast();
  void SetSlot(UISlot* slot) { parentSlot = slot; }
  // Tweens the local position (shortened while auto-complete plays); either callback may be
  // empty. A move still running for this card is completed first.
  void Move(engine::Vec3 position, float duration, float delay = 0, std::function<void()> afterMoveCb = {},
            std::function<void()> startMoveCb = {});
  // Turns the card face up (show) or down; the flag changes at once, the picture after the animation.
  void Flip(bool show, bool playAnimation, float duration = 0.1f, float delay = 0);
  // Ends any running move or flip at once, leaving the card still and showing its side.
  void StopAnimations();
  // Shows exactly the container of the current side, without animation.
  void SetBeginCardScale();
  // Shows or hides the whole card; hiding also stops a running shake.
  void SetCardActive(bool act);
  bool GetCardActive() const;
  bool IsSameSuit(const UICard* card) const { return card && card->suit == suit; }
  bool IsSameColor(const UICard* card) const { return card && card->suit % 2 == suit % 2; }
  // The refusal sound and this card's shake.
  void PlayShake();
  // The refusal sound once and the shake of every card.
  static void PlayShake(const std::vector<UICard*>& cards);
  // Destroys the view now.
  void Delete();
  // Calls cb (when given) after delay seconds, then destroys the view.
  void Delete(float delay, std::function<void()> cb);

  // Name of the skin child that shows this suit and rank.
  std::string Suit2ObjectName(int suit, int rank) const;
  // Whether the current front skin has separate court-card pictures.
  bool FrontHasCourtPictures() const;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  engine::Routine DeleteLater(float delay, std::function<void()> cb);
  void ResetFlipHalves();
};
