/*
 * Shows a background's thumbnail, with files numbered from 1: design 0 uses "Img/Bg01".
 */
#include "game/themes/UIThemeBgItem.h"

#include "game/themes/UISpritePool.h"

void UIThemeBgItem::SetIndex(int designIndex) {
  UIThemeItem::SetIndex(designIndex);
  if (engine::Image* image = imgBg.Get()) image->SetSprite("Img/Bg" + UISpritePool::TwoDigits(designIndex + 1));
}
