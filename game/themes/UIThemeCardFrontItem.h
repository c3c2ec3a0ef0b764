#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/themes/UIThemeItem.h"

// A card front choice: one picture per design, the design's own shown.
class UIThemeCardFrontItem : public UIThemeItem {
 public:
  std::vector<std::string> mCardFronts;  // sprite paths, by design index
  engine::Ref<engine::Image> picture;

  void SetIndex(int designIndex) override;
};
