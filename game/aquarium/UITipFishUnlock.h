#pragma once

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The announcement of a species the wins have just unlocked: its picture, name, price and
// production. Being shown unlocks it for the shop.
class UITipFishUnlock : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipFishUnlock";

  engine::Ref<engine::Image> mFish;
  engine::Ref<engine::Text> textFishName, textCost, textFishDetail;
  int fishLevel = 1;

  static void RegisterTemplate();
  void SetFishLevel(int fishlevel) { fishLevel = fishlevel; }

 protected:
  void Awake() override;
  void BeforeShow() override;
};
