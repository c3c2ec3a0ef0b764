/*
 * Puts a card back from UISpritePool into the item; design 0 asks for "CardBack01".
 */
#include "game/themes/UIThemeCardBackItem.h"

#include "engine/ui/Graphic.h"
#include "game/themes/UISpritePool.h"

void UIThemeCardBackItem::SetIndex(int designIndex) {
  UIThemeItem::SetIndex(designIndex);
  engine::Node* parent = cardBackParent.Get();
  UISpritePool* pool = UISpritePool::Instance();
  if (!parent || !pool) return;
  // Each call adds a copy, so SetIndex is meant to run once per item.
  engine::Node* back = pool->getBackByIndex(parent, designIndex + 1);
  if (!back || back->ChildCount() == 0) return;
  // The copy's picture would take the taps meant for the item.
  if (auto* picture = back->GetChild(0)->GetComponent<engine::Graphic>()) picture->SetRaycastTarget(false);
}
