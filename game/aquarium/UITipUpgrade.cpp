/*
 * Sells the tank upgrades and shows what each next step brings. kRows ties a track to its node
 * name, texts and analytics stem; the template is built from it and Awake finds the parts again by
 * name. A tap runs Upgrade, which lets DataGameFish decide on limit and price, then redraws the
 * row through Refresh, updates the aquarium screen and sends an analytics event. Figures are read
 * from DataGameFish at each refresh; the dialog itself keeps just a level per track for the event.
 */
#include "game/aquarium/UITipUpgrade.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/SeavaleHost.h"
#include "game/aquarium/UISeavale.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;
using Track = DataGameFish::UpgradeTrack;

namespace {

constexpr float kPanelWidth = 660, kPanelHeight = 760;
constexpr float kFirstRowY = 170, kRowStep = 190;

struct Row {
  Track track;
  const char* name;  // the row's node and the analytics value's stem
  // Followed by the track's level in the event value, so "MaxFish" with level 3 is sent as
  // "MaxFish3".
  const char* analytics;
  const char* key;
  const char* fallback;
  const char* icon;
};

// Array order is screen order from top to bottom. The names are spelled out again in Awake's
// paths, such as "Skill/Btn", so renaming one here alone would leave that row's parts unfound.
constexpr Row kRows[] = {
    {Track::rareAppear, "Skill", "RareAppear", "TIP_UPGRADE_RARE", "Rare bonus chance", "UI/Seavale/UpgradeRare"},
    {Track::fishCoin, "Time", "FishCoin", "TIP_UPGRADE_TIME", "Production time", "UI/Seavale/UpgradeTime"},
    {Track::maxFish, "Fish", "MaxFish", "TIP_UPGRADE_FISH", "Tank size", "UI/Seavale/UpgradeTank"},
};

// Rows go down from y 170 in steps of 190, to -20 and -210. The change and price labels start
// empty because Refresh fills them in BeforeShow.
ui::NodeSpec RowSpec(const Row& row, int index) {
  ui::NodeSpec button = DialogParts::Button("Btn", DialogParts::Orange, "", 200).Pos(190, -20);
  button.Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(40, 40).Pos(-62, 0).RaycastTarget(false));
  return ui::Panel(row.name)
      .Size(600, 170)
      .Pos(0, kFirstRowY - index * kRowStep)
      .Child(ui::Image("Icon").Sprite(row.icon).Size(120, 120).Pos(-225, 0).RaycastTarget(false))
      .Child(DialogParts::Label("Name", DialogParts::Term(row.key, row.fallback), 32)
                 .Size(400, 50)
                 .Pos(40, 45)
                 .Align(engine::TextAlign::MiddleLeft))
      .Child(DialogParts::Label("Change", "", 32).Size(260, 50).Pos(-30, -20).Align(engine::TextAlign::MiddleLeft))
      .Child(std::move(button));
}

}  // namespace

// Rounding instead of truncating keeps a float that lands just under its figure from losing a
// percent: 14.9999 prints as "15%". A negative rate gives "0%", and so does 0.004, which passes
// the check but rounds down to 0.
std::string UITipUpgrade::Percent(float rate) {
  // A whole number of percent; nothing at all is still written "0".
  if (rate < 0.001f) return "0%";
  return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%";
}

// Below the limit the text is the current figure and an arrow in ChangeColor, then the next figure
// in the label's own colour: a tank of 6 shows 6, the arrow and 7. At the limit only one coloured
// figure is left.
std::string UITipUpgrade::ChangeText(const DataGameFish& data, Track track) {
  const DataGameFishSave& tank = data.GetDataGameFishSave();
  const bool max = data.IsUpgradeAtLimit(track);
  switch (track) {
    case Track::rareAppear:
      // The explicit std::string is needed, as two C string pointers can't be added. The other
      // branches get one from Percent or std::to_string.
      if (max) return std::string(ChangeColor) + "50%</color>";
      return ChangeColor + Percent(tank.rareAppearRate) + " -></color> " +
             Percent(tank.rareAppearRate + DataGameFish::RateStep);
    case Track::fishCoin:
      if (max) return std::string(ChangeColor) + "50%</color>";
      // Here a smaller figure is the gain, so RateStep is subtracted, while the rare chance adds
      // it.
      return ChangeColor + Percent(tank.reduceFishCoinRate) + " -></color> " +
             Percent(tank.reduceFishCoinRate - DataGameFish::RateStep);
    case Track::maxFish:
      if (max) return ChangeColor + std::to_string(DataGameFish::MaxFishCountLimit) + "</color>";
      return ChangeColor + std::to_string(tank.maxFishCount) + " -></color> " + std::to_string(tank.maxFishCount + 1);
  }
  return "";
}

void UITipUpgrade::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    // The count must match the number of rows in kRows.
    for (int i = 0; i < 3; ++i) children.push_back(RowSpec(kRows[i], i));
    return DialogParts::Frame("UITipUpgrade", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_UPGRADE_TITLE", "Upgrades"), std::move(children))
        .Add<UITipUpgrade>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipUpgrade>(), root); });
  });
}

void UITipUpgrade::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  // Both helpers give null for a node or component that isn't found. Refresh checks each Ref
  // before use, so a missing part is skipped.
  auto text = [panel](const std::string& path) -> engine::Text* {
    engine::Node* found = panel ? panel->FindPath(path) : nullptr;
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  auto button = [panel](const std::string& path) -> UIButton* {
    engine::Node* found = panel ? panel->FindPath(path) : nullptr;
    return found ? found->GetComponent<UIButton>() : nullptr;
  };
  textSkillChangeNum = text("Skill/Change");
  textSkillCostNum = text("Skill/Btn/Text");
  btnSkill = button("Skill/Btn");
  textTimeChangeNum = text("Time/Change");
  textTimeCostNum = text("Time/Btn/Text");
  btnTime = button("Time/Btn");
  textFishChangeNum = text("Fish/Change");
  textFishCostNum = text("Fish/Btn/Text");
  btnFish = button("Fish/Btn");
  engine::Ref<UITipUpgrade> self(this);
  using Action = void (UITipUpgrade::*)();
  const std::pair<engine::Ref<UIButton>, Action> buttons[] = {{btnSkill, &UITipUpgrade::BtnUpgradeSkill},
                                                              {btnTime, &UITipUpgrade::BtnUpgradeTime},
                                                              {btnFish, &UITipUpgrade::BtnUpgradeFish}};
  for (const auto& entry : buttons) {
    const Action action = entry.second;
    SetBtnOnClick(entry.first.Get(), [self, action] {
      if (UITipUpgrade* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  }
  UIFloatDialog::Awake();
}

void UITipUpgrade::BeforeShow() {
  for (const Row& row : kRows) Refresh(row.track);
}

void UITipUpgrade::Refresh(Track track) {
  const DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  const bool max = data->IsUpgradeAtLimit(track);
  const int level = data->GetUpgradeLevel(track);
  engine::Ref<engine::Text> change, cost;
  engine::Ref<UIButton> button;
  switch (track) {
    case Track::rareAppear:
      change = textSkillChangeNum, cost = textSkillCostNum, button = btnSkill;
      if (!max) skillUpgradeLevel = level, engine::Log::Info("skillUpgradeLevel " + std::to_string(level));
      break;
    case Track::fishCoin:
      change = textTimeChangeNum, cost = textTimeCostNum, button = btnTime;
      if (!max) TimeUpgradeLevel = level, engine::Log::Info("TimeUpgradeLevel " + std::to_string(level));
      break;
    case Track::maxFish:
      change = textFishChangeNum, cost = textFishCostNum, button = btnFish;
      if (!max) FishUpgradeLevel = level, engine::Log::Info("FishUpgradeLevel " + std::to_string(level));
      break;
  }
  if (engine::Text* t = change.Get()) t->SetText(ChangeText(*data, track));
  // At the limit the price gives way to the "Max" term, and the button below stops taking taps.
  if (engine::Text* t = cost.Get())
    t->SetText(max ? UISeavale::Term("TIP_UPGRADE_MAX") : std::to_string(data->GetUpgradePrice(track)));
  if (UIButton* b = button.Get()) b->SetInteractable(!max);
}

void UITipUpgrade::Upgrade(Track track) {
  DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  SeavaleHost* host = SeavaleHost::Current();
  switch (data->BuyUpgrade(track)) {
    case DataGameFish::UpgradeResult::atLimit:
      return;
    case DataGameFish::UpgradeResult::noCoin:
      if (DialogHost* dialogs = DialogHost::Current()) dialogs->ShowTipVideoAddCoins(true);
      return;
    case DataGameFish::UpgradeResult::upgraded:
      break;
  }
  // Has to come before the event below, which takes its level from the fields that Refresh writes.
  Refresh(track);
  // The aquarium screen is optional here. If there is one, its coins and fish count are redrawn
  // after each purchase, whichever track was bought.
  if (UISeavale* screen = host ? host->SeavaleScreen() : nullptr) {
    screen->RefreshCoin();
    screen->SetShowFishCount();
  }
  for (const Row& row : kRows) {
    if (row.track != track) continue;
    const int level = track == Track::rareAppear ? skillUpgradeLevel
                      : track == Track::fishCoin ? TimeUpgradeLevel
                                                 : FishUpgradeLevel;
    GameAnalytics::Send(Define::UMENG_UPGRADE_FISH, row.analytics + std::to_string(level));
  }
}
