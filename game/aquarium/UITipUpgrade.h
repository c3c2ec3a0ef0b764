#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/aquarium/DataGameFish.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Text;
}  // namespace engine

class UIButton;

// The aquarium's upgrades: rare bonus chance, production time and tank size, each row with
// its change and the price of its next step; "Max" once a track is at its limit. Too few coins
// open the coins-for-video offer.
class UITipUpgrade : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipUpgrade";
  // The shown figure's colour.
  static constexpr const char* ChangeColor = "<color=#002F9EFF>";

  engine::Ref<engine::Text> textSkillChangeNum, textSkillCostNum;
  engine::Ref<UIButton> btnSkill;
  engine::Ref<engine::Text> textTimeChangeNum, textTimeCostNum;
  engine::Ref<UIButton> btnTime;
  engine::Ref<engine::Text> textFishChangeNum, textFishCostNum;
  engine::Ref<UIButton> btnFish;
  int skillUpgradeLevel = 0, TimeUpgradeLevel = 0, FishUpgradeLevel = 0;

  static void RegisterTemplate();

  void BtnUpgradeSkill() { Upgrade(DataGameFish::UpgradeTrack::rareAppear); }
  void BtnUpgradeTime() { Upgrade(DataGameFish::UpgradeTrack::fishCoin); }
  void BtnUpgradeFish() { Upgrade(DataGameFish::UpgradeTrack::maxFish); }

  // "50%" for 0.5, "0%" for nothing at all.
  static std::string Percent(float rate);
  // The change text of a track as it stands ("<color=#002F9EFF>5% -></color> 10%").
  static std::string ChangeText(const DataGameFish& data, DataGameFish::UpgradeTrack track);

 protected:
  void Awake() override;
  void BeforeShow() override;

 private:
  void Refresh(DataGameFish::UpgradeTrack track);
  void Upgrade(DataGameFish::UpgradeTrack track);
};
