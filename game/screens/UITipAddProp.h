#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/UIButton.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Text;
}

// The magic-wand shop, opened by the wand button once no wand is left: packs of one, three and
// ten wands for coins, paid through the player profile. A pack the coins do not cover closes
// the shop and offers a video for coins instead.
class UITipAddProp : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipAddProp";

  // Every button of an array buys that pack.
  std::vector<engine::Ref<UIButton>> mAddOnePropBtn, mAddThreePropBtn, mAddTenPropBtn;
  engine::Ref<engine::Text> textCoin;
  int propType = 0;  // not used by any flow

  // Registers "Prefabs/UITipAddProp".
  static void RegisterTemplate();
  // The price of a pack: 135 for three wands, 350 for ten, 50 for any other number.
  static int ReturnCost(int num);

  void BtnAddOneProp() { BuyPack(1); }
  void BtnAddThreeProp() { BuyPack(3); }
  void BtnAddTenProp() { BuyPack(10); }

 protected:
  void Awake() override;
  // The coin balance.
  void BeforeShow() override;

 private:
  // Pays and adds the wands when the coins cover the pack; otherwise the video coin offer.
  void BuyPack(int wands);
  // The wands into the profile, the table's badge, the gift sound, the close.
  void AddProp(int wands);
  void ShowCoins();
};
