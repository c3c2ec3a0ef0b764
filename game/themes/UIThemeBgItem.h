#pragma once

#include "engine/ui/Image.h"
#include "game/themes/UIThemeItem.h"

// A table background choice: the background's thumbnail "Img/BgNN".
class UIThemeBgItem : public UIThemeItem {
 public:
  engine::Ref<engine::Image> imgBg;

  void SetIndex(int designIndex) override;
};
