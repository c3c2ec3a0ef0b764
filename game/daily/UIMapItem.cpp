/*
 * Shows one piece of the month's picture as covered, uncovered or waiting for its reveal, and
 * plays that reveal. UpdateState sets the resting look; ShowMapAni lifts the piece onto a canvas
 * of its own, grows it and brings it back. UpdateState, the end of the reveal and OnDisable all go
 * through Settle, which restores place, scale and drawing order. For a reveal, call UpdateState
 * with showani first and ShowMapAni after it.
 */
#include "game/daily/UIMapItem.h"

#include <cstdio>

#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/framework/DialogHost.h"
#include "game/themes/UISpritePool.h"

namespace {

constexpr float kGrowSeconds = 0.4f, kHoldSeconds = 0.5f, kSettleSeconds = 0.2f;

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

UIMapItem* UIMapItem::Create(engine::Node* parent, int day, std::function<void(UIMapItem*)> cbclick) {
  engine::Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  UIMapItem* item = node ? node->GetComponent<UIMapItem>() : nullptr;
  if (!item) return nullptr;
  node->SetLocalPosition({0, 0, 0});
  node->SetLocalScale({1, 1, 1});
  item->day = day;
  item->callback = std::move(cbclick);
  return item;
}

std::string UIMapItem::MapName(int month, int day) {
  char name[16];
  std::snprintf(name, sizeof name, "%d_%02d", month, day);
  return name;
}

void UIMapItem::UpdateState(int monthindex, bool show, bool showani) {
  // Ends the motion of a reveal still under way, which would otherwise go on moving the piece.
  Settle();
  if (engine::Image* image = imgMap.Get()) {
    UISpritePool* pool = UISpritePool::Instance();
    const std::optional<engine::SpriteAsset> sprite = pool ? pool->GetMapName(MapName(monthindex, day)) : std::nullopt;
    // Without its picture the piece shows none (the pool has said which one is missing).
    image->SetSprite(sprite ? sprite->path : std::string());
    image->SetEnabled(sprite.has_value());
    if (show) image->SetColor(engine::Color::White());
  }
  // With neither flag the cover shows; with showani alone both cover and piece are off, leaving an
  // empty place for the reveal.
  SetActive(mBg, !show && !showani);
  SetActive(mMap, show);
  SetActive(mLight, false);
  SetActive(mSelected, false);
}

void UIMapItem::ShowMapAni(engine::Node* screen, std::function<void()> onRewardLabel) {
  engine::Node* piece = mMap.Get();
  if (!piece || !screen) return;
  piece->SetActive(true);
  SetActive(mBg, false);
  SetActive(mLight, true);
  // Drawn over its neighbours and the calendar while it is large.
  engine::Canvas* layer = piece->GetComponent<engine::Canvas>();
  // Added on the first reveal and kept for later ones; Settle just disables it.
  if (!layer) layer = piece->AddComponent<engine::Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(RevealSortingOrder);
  layer->SetEnabled(true);
  // Converted from the screen's space because the piece's parent is its small place in the grid.
  // The later move to local zero brings it home.
  piece->SetWorldPosition(screen->TransformPoint({0, RevealY, 0}));
  piece->SetLocalScale({0, 0, 1});
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("se_win");
  engine::Ref<UIMapItem> self(this);
  // Grows to 1.5 in 0.4 s, holds for 0.5 s, then shrinks and flies back together in 0.2 s: 1.1 s
  // in all.
  engine::Sequence::Create()
      .Append(engine::Tween::Scale(piece, RevealScale, kGrowSeconds).SetEase(engine::Ease::OutBack))
      .AppendCallback([onRewardLabel] {
        if (onRewardLabel) onRewardLabel();
      })
      .AppendInterval(kHoldSeconds)
      .AppendCallback([self] {
        if (UIMapItem* item = self.Get()) SetActive(item->mLight, false);
      })
      .Append(engine::Tween::Scale(piece, 1.0f, kSettleSeconds))
      .Join(engine::Tween::LocalMove(piece, {0, 0, 0}, kSettleSeconds).SetEase(engine::Ease::InCirc))
      .AppendCallback([self] {
        if (UIMapItem* item = self.Get()) item->Settle();
      });
}

void UIMapItem::Settle() {
  engine::Node* piece = mMap.Get();
  if (!piece) return;
  // Has to come before the resets, or a running tween would overwrite them.
  engine::Tween::KillTarget(piece);
  piece->SetLocalPosition({0, 0, 0});
  piece->SetLocalScale({1, 1, 1});
  if (engine::Canvas* layer = piece->GetComponent<engine::Canvas>()) layer->SetEnabled(false);
}

// A piece hidden in mid-reveal would otherwise come back enlarged and out of place.
void UIMapItem::OnDisable() { Settle(); }

void UIMapItem::ShowSelected(bool show) { SetActive(mSelected, show); }

bool UIMapItem::IsShown() const {
  const engine::Node* piece = mMap.Get();
  return piece && piece->activeSelf();
}

void UIMapItem::OnItemClick() {
  if (callback) callback(this);
}
