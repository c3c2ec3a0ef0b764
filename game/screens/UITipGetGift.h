#pragma once

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Text;
}

// The gift dialog: shows "+N" coins and pays them through the profile the moment it is given
// them. Only its buttons close it; the back key does not.
class UITipGetGift : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipGetGift";

  engine::Ref<engine::Text> giftNumText;

  static void RegisterTemplate();

  // Pays coin and shows the total paid by this dialog ("+30"; "+60" after a second gift while
  // it is still open).
  void SetGiftText(int coin);
  void BackKey() override {}

 protected:
  void BeforeShow() override;
  // The aquarium's coin text follows the new balance.
  void AfterClose() override;

 private:
  int paid_ = 0;
};
