/*
 * Builds a card's node tree, dresses it in the session's skins, animates it and hands taps and
 * drags to the pile that holds it. Moves act on the root node, flips on the two scale nodes and
 * the shiver on the node between them, so each kind of animation has its own target. The flip flag
 * changes at once and the picture follows. The session and the template's nodes must be set before
 * SetData can draw a face, and parentSlot before pointer events have any effect.
 */
#include "game/solitaire/UICard.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/UISlot.h"
#include "game/themes/UISpritePool.h"

using engine::Node;
using engine::Vec3;

void UICard::RegisterTemplate() {
  namespace ui = engine::ui;
  ui::RegisterTemplate(TemplatePath, [] {
    // The builder fills these while it makes the tree; the last step wires them.
    struct Parts {
      UICard* card = nullptr;
      Node *shake = nullptr, *frontScale = nullptr, *backScale = nullptr, *front = nullptr, *back = nullptr;
    };
    // Each card gets its own Parts. The builder writes through these pointers while it makes the
    // tree, after this function has returned, and the capture in the last step keeps them alive
    // until then.
    auto parts = std::make_shared<Parts>();
    // The root's transparent image is the hit area; skins draw inside the two halves.
    return ui::Image("UICard")
        .Size(Width, Height)
        .Alpha(0)
        .Add<UICard>(&parts->card)
        .Child(ui::Panel("Shake")
                   .Size(Width, Height)
                   .Bind(&parts->shake)
                   .Child(ui::Panel("CardFrontScale")
                              .Size(Width, Height)
                              .Bind(&parts->frontScale)
                              .Child(ui::Panel("FrontParent").Size(Width, Height).Bind(&parts->front)))
                   .Child(ui::Panel("CardBackScale")
                              .Size(Width, Height)
                              .Bind(&parts->backScale)
                              .Child(ui::Panel("BackParent").Size(Width, Height).Bind(&parts->back))))
        .Then([parts](Node&) {
          UICard* card = parts->card;
          card->mCardFrontScale = parts->frontScale;
          card->mCardBackScale = parts->backScale;
          card->frontParent = parts->front;
          card->backParent = parts->back;
          // A short sideways shiver that ends where it started.
          auto* anim = parts->shake->AddComponent<engine::TweenAnimation>();
          anim->kind = engine::TweenAnimation::Kind::LocalMove;
          anim->from = Vec3{0, 0, 0};
          anim->to = Vec3{8, 0, 0};
          anim->duration = 0.05f;
          // Four yoyo passes of 0.05 seconds go 0, 8, 0, 8, 0. An odd number would leave the card
          // 8 units aside.
          anim->loops = 4;
          anim->loopType = engine::LoopType::Yoyo;
          anim->ease = engine::Ease::Linear;
          anim->autoPlay = false;
          card->mAniShake = anim;
        });
  });
}

// Returns null when the template cannot be instantiated. A card made under a parent starts at
// OffTable in full size, so it stays out of the way until something places it.
UICard* UICard::Create(Node* parent) {
  Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  if (!node) return nullptr;
  if (parent) {
    node->SetLocalPosition(OffTable);
    node->SetLocalScale(Vec3::One());
  }
  return node->GetComponent<UICard>();
}

void UICard::Start() {
  // Drag deltas arrive in window pixels; the table is laid out in design units.
  const engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr;
  if (!ui) return;
  // Matching by width, a window 1440 pixels wide gives 720 / 1440 = 0.5, so a drag of 10 pixels
  // moves a card 5 units. Matching by height does the same with 1280.
  const auto& scaler = ui->scaler();
  // The root controller matched the scaler to the screen's aspect when the scene started.
  Rate = scaler.match() == engine::ScreenMatch::Width ? 720.0f / static_cast<float>(scaler.pixelWidth())
                                                      : 1280.0f / static_cast<float>(scaler.pixelHeight());
}

// Suit and rank are stored before the skins are made, because SetSkinFront reads them to choose
// the face.
void UICard::SetData(int uc_, int suit_, int rank_) {
  uc = uc_;
  suit = suit_;
  rank = rank_;
  node()->SetName("UICard_" + std::to_string(uc));
  SetSkinFront();
  SetSkinBack();
}

// One court picture stands for the whole set: a skin that has this node is taken to have a picture
// for ranks 11 to 13 of every suit.
bool UICard::FrontHasCourtPictures() const {
  Node* front = cardFront.Get();
  return front && front->Find("Diamonds_13");
}

// Suit 4 with rank 12 gives Diamonds_12 on a skin with court pictures and Diamonds_N on one
// without. An unknown suit is logged and gives a name with no suit in it, which SetSkinFront then
// looks up like any other.
std::string UICard::Suit2ObjectName(int suit_, int rank_) const {
  static const char* const names[] = {"Spades", "Heart", "Clubs", "Diamonds"};
  std::string base;
  if (suit_ >= 1 && suit_ <= 4) {
    base = names[suit_ - 1];
  } else {
    engine::Log::Error("SetSuitObject unknown suit: " + std::to_string(suit_));
  }
  if (FrontHasCourtPictures() && rank_ >= 11) return base + "_" + std::to_string(rank_);
  return base + "_N";
}

void UICard::SetSkinFront() {
  // The old front goes first, so a card whose new skin cannot be made is left with no front
  // instead of an outdated one.
  if (Node* old = cardFront.Get()) old->Destroy();
  cardFront.Reset();
  UISpritePool* pool = UISpritePool::Instance();
  if (!session || !pool || !frontParent) return;
  const int skin = session->CardFrontIndex() + 1;
  Node* front = pool->getFrontByIndex(frontParent, skin, session->FourColourSuits());
  if (!front) return;
  // Must be set before the face is looked up, since Suit2ObjectName searches cardFront for the
  // court pictures.
  cardFront = front;
  Node* face = front->Find(Suit2ObjectName(suit, rank));
  if (!face) return;
  face->SetActive(true);
  if (Node* number = face->Find("Suit_Number")) {
    // Session index 2 is skin 3 and takes rank images of set 2; index 3 is skin 4 and takes set 1.
    if (auto sprite = pool->GetRankImageByRank(rank, skin > 3 ? 1 : 2)) {
      if (auto* image = number->GetComponent<engine::Image>()) image->SetSprite(sprite->path);
    }
  }
}

void UICard::SetSkinBack() {
  if (Node* old = cardBack.Get()) old->Destroy();
  cardBack.Reset();
  UISpritePool* pool = UISpritePool::Instance();
  if (!session || !pool || !backParent) return;
  cardBack = pool->getBackByIndex(backParent, session->CardBackIndex() + 1);
}

void UICard::SetPosition(Vec3 p) {
  // Placing a card is newer than any move still running for it.
  engine::Tween::KillTarget(node(), true);
  // Comes after the old move has been ended, so that move's completion cannot have the last word
  // on where the card lies.
  node()->SetLocalPosition(p);
}
Vec3 UICard::GetPosition() const { return node()->localPosition(); }
void UICard::SetToLast() { node()->SetAsLastSibling(); }

void UICard::Move(Vec3 position, float duration, float delay, std::function<void()> afterMoveCb,
                  std::function<void()> startMoveCb) {
  // Only the travel time is scaled during auto-play; a delay keeps its full length.
  if (session && session->IsAutoPlay()) duration *= AutoPlayTimeScale;
  // The newest request wins: an older move of this card ends at once (its completion still
  // runs), so two tweens never race for the card and the last to finish decide where it lies.
  engine::Tween::KillTarget(node(), true);
  engine::Tween tween = engine::Tween::LocalMove(node(), position, duration).SetEase(moveAnimationCurve);
  if (delay > 0) tween.SetDelay(delay);
  if (startMoveCb) tween.OnStart(std::move(startMoveCb));
  if (afterMoveCb) tween.OnComplete(std::move(afterMoveCb));
}

// Needs both scale nodes, which Flip and StopAnimations test before they call it.
void UICard::ResetFlipHalves() {
  engine::Tween::KillTarget(mCardFrontScale);
  engine::Tween::KillTarget(mCardBackScale);
  mCardFrontScale->SetLocalScale(Vec3::One());
  mCardBackScale->SetLocalScale(Vec3::One());
}

void UICard::Flip(bool show, bool playAnimation, float duration, float delay) {
  // Asking for the side already chosen does nothing, even while the card is still turning to it,
  // so repeated calls do not restart the turn.
  if (flip == show) return;
  flip = show;
  if (!mCardFrontScale || !mCardBackScale) return;
  // A flip that interrupts another one starts from a settled card.
  ResetFlipHalves();
  if (!playAnimation) {
    SetBeginCardScale();
    return;
  }
  SetCardActive(true);
  Node* shrinking = show ? mCardBackScale : mCardFrontScale;
  Node* growing = show ? mCardFrontScale : mCardBackScale;
  // The new side starts at zero width, so it can be active from the beginning without showing over
  // the old one.
  growing->SetLocalScale({0, 1, 1});
  shrinking->SetLocalScale(Vec3::One());
  frontParent->SetActive(true);
  backParent->SetActive(true);
  // The old side narrows to nothing, and only then does the new one widen. The whole turn takes
  // twice the duration plus the delay: 0.1 gives 0.2 seconds.
  engine::Tween first = engine::Tween::Scale(shrinking, Vec3{0, 1, 1}, duration).SetEase(engine::Ease::Linear);
  if (delay > 0) first.SetDelay(delay);
  first.OnComplete([this, growing, duration] {
    engine::Tween::Scale(growing, Vec3::One(), duration).SetEase(engine::Ease::Linear).OnComplete([this] {
      // Hides the side turned away, after which both scales go back to one. Without that the
      // narrowed half would still have zero width when it is next shown.
      SetBeginCardScale();
      mCardFrontScale->SetLocalScale(Vec3::One());
      mCardBackScale->SetLocalScale(Vec3::One());
    });
  });
}

// Leaves the side that flip names showing, even if the turn was only half done. A running shiver
// is not touched.
void UICard::StopAnimations() {
  engine::Tween::KillTarget(node());
  if (mCardFrontScale && mCardBackScale) ResetFlipHalves();
  SetBeginCardScale();
}

void UICard::SetBeginCardScale() {
  if (backParent) backParent->SetActive(!flip);
  if (frontParent) frontParent->SetActive(flip);
}

void UICard::SetCardActive(bool act) {
  // A card hidden in mid-shiver could be up to 8 units aside and would come back that way, so the
  // shake node is returned to zero.
  if (!act && mAniShake && mAniShake->IsPlaying()) {
    mAniShake->Pause();
    mAniShake->node()->SetLocalPosition(Vec3{0, 0, 0});
  }
  if (node()->activeSelf() != act) node()->SetActive(act);
}

bool UICard::GetCardActive() const { return node()->activeSelf(); }

void UICard::PlayShake() {
  if (session) session->PlayAudio("se_errowcard");
  if (mAniShake) mAniShake->Restart();
}

void UICard::PlayShake(const std::vector<UICard*>& cards) {
  // The sound is played once for the group, through the first card's session, so a run of five
  // cards does not play it five times.
  if (!cards.empty() && cards.front() && cards.front()->session) cards.front()->session->PlayAudio("se_errowcard");
  for (UICard* card : cards)
    if (card && card->mAniShake) card->mAniShake->Restart();
}

// The node takes this component with it, so nothing may use the card after this call.
void UICard::Delete() {
  if (engine::Engine* e = engine()) e->DestroyImmediate(node());
}

void UICard::Delete(float delay, std::function<void()> cb) { StartRoutine(DeleteLater(delay, std::move(cb))); }

engine::Routine UICard::DeleteLater(float delay, std::function<void()> cb) {
  co_await engine::WaitSeconds{delay};
  // The callback runs before the node is destroyed, so it can still use the card.
  if (cb) cb();
  node()->Destroy();
}

// Cleared on the press and not at the end of a drag, so isDrag stays true after a drop until the
// next press.
void UICard::OnPointerDown(const engine::PointerEvent&) { isDrag = false; }

void UICard::OnPointerClick(const engine::PointerEvent&) {
  // A card that belongs to no pile ignores the tap, and the tap does not start the clock either.
  if (!parentSlot) return;
  if (session) session->StartTimeCountDown();
  parentSlot->OnUICardClick(this);
}

void UICard::OnBeginDrag(const engine::PointerEvent&) {
  isDrag = true;
  if (!parentSlot) return;
  if (session) session->StartTimeCountDown();
  parentSlot->OnUICardDrag(this);
}

// With Rate 0.5, a step of 10 pixels right and 4 down reaches the pile as 5, -2, 0.
void UICard::OnDrag(const engine::PointerEvent& event) {
  if (!parentSlot) return;
  // Window pixels grow downwards, the table's y grows upwards.
  parentSlot->OnUICardDraging(this, Vec3{event.delta.x * Rate, -event.delta.y * Rate, 0});
}

void UICard::OnEndDrag(const engine::PointerEvent&) {
  if (parentSlot) parentSlot->OnUICardDrop(this);
}
