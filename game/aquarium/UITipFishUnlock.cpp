/*
 * Announces a newly unlocked species with its picture, name, price and yield. The template is
 * registered once, Awake finds its pieces by name, and BeforeShow fills them from fishLevel, which
 * has to be set by then. Showing the dialog also passes that level to DataGameFish.
 */
#include "game/aquarium/UITipFishUnlock.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/UIFishItem.h"
#include "game/aquarium/UISeavale.h"
#include "game/aquarium/UITipFishSelect.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 580, kPanelHeight = 680;

}  // namespace

void UITipFishUnlock::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    // Listed before the fish and centred on the same point, so the rays are drawn behind the
    // picture.
    children.push_back(
        ui::Image("Rays").Sprite("UI/Chest/Rays").Size(420, 420).Pos(0, 110).Alpha(0.5f).RaycastTarget(false));
    children.push_back(ui::Image("Fish").Size(280, 200).Pos(0, 110).PreserveAspect().RaycastTarget(false));
    children.push_back(DialogParts::Label("TextFishName", "", 40).Size(480, 60).Pos(0, -40));
    children.push_back(
        ui::Panel("Cost")
            .Size(300, 50)
            .Pos(0, -100)
            .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(40, 40).Pos(-60, 0).RaycastTarget(false))
            .Child(DialogParts::Label("TextCost", "", 32).Size(160, 50).Pos(30, 0)));
    children.push_back(DialogParts::Label("TextFishDetail", "", 30).Size(400, 50).Pos(0, -155));
    children.push_back(
        DialogParts::Button("BtnClose2", DialogParts::Green, DialogParts::Term("TIP_FISH_UNLOCK_OK", "Great"))
            .Pos(0, -250));
    return DialogParts::Frame("UITipFishUnlock", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_FISH_UNLOCK_TITLE", "New fish unlocked!"), std::move(children))
        .Add<UITipFishUnlock>()
        .Then([](engine::Node& root) {
          UITipFishUnlock& tip = *root.GetComponent<UITipFishUnlock>();
          DialogParts::WireFrame(tip, root);
          // The green button joins the dialog's close buttons next to those of the frame, so this
          // class sets no click handler for it.
          if (engine::Node* ok = root.FindPath("Panel/BtnClose2"))
            tip.mCloseBtn.emplace_back(ok->GetComponent<UIButton>());
        });
  });
}

// Lookups start at the panel, and a missing panel or piece leaves the reference empty; BeforeShow
// then skips that text or picture.
void UITipFishUnlock::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  auto text = [panel](const std::string& path) -> engine::Text* {
    engine::Node* found = panel ? panel->FindPath(path) : nullptr;
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  if (engine::Node* fish = panel ? panel->Find("Fish") : nullptr) mFish = fish->GetComponent<engine::Image>();
  textFishName = text("TextFishName");
  textCost = text("Cost/TextCost");
  textFishDetail = text("TextFishDetail");
  UIFloatDialog::Awake();
}

void UITipFishUnlock::BeforeShow() {
  DataGameFish* data = DataGameFish::Instance();
  // The level is handed over as the dialog opens, not when it is dismissed, so it doesn't matter
  // which way the player leaves.
  if (data) data->SetUnlockFishLevel(fishLevel);
  // Passing false asks for the unlocked look, the same flag UITipFishSelect fills from isLock.
  if (engine::Image* fish = mFish.Get()) UIFishItem::ShowPicture(*fish, fishLevel, false);
  if (engine::Text* t = textFishName.Get()) t->SetText(UISeavale::GetFishNameByLevel(fishLevel));
  // Without a DataGameFish the price reads 0 and the detail line below stays empty.
  if (engine::Text* t = textCost.Get()) t->SetText(std::to_string(data ? data->GetFishCostNum(fishLevel) : 0));
  if (engine::Text* t = textFishDetail.Get()) t->SetText(UITipFishSelect::DetailText(fishLevel));
}
