#pragma once

#include "game/themes/UIThemeItem.h"

// A card back choice: a live copy of the back's template.
class UIThemeCardBackItem : public UIThemeItem {
 public:
  engine::Ref<engine::Node> cardBackParent;  // where the copy goes

  void SetIndex(int designIndex) override;
};
