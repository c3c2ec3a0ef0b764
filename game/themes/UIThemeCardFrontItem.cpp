/*
 * Shows the picture that mCardFronts lists for the design.
 */
#include "game/themes/UIThemeCardFrontItem.h"

#include "engine/core/Log.h"

void UIThemeCardFrontItem::SetIndex(int designIndex) {
  UIThemeItem::SetIndex(designIndex);
  engine::Image* image = picture.Get();
  if (!image) return;
  // With the template's six paths, index 6 logs a warning and leaves the picture alone.
  if (designIndex < 0 || designIndex >= static_cast<int>(mCardFronts.size())) {
    engine::Log::Warning("UIThemeCardFrontItem: no picture for card front " + std::to_string(designIndex));
    return;
  }
  image->SetSprite(mCardFronts[designIndex]);
}
