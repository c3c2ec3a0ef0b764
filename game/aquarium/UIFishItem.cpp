/*
 * Builds and updates one entry of the aquarium's shop. Describe lays out the nodes, Awake finds
 * them again by the names given there, and RefreshItem fills them from DataGameFish. The owner
 * sets fishLevel and callback after the entry is made, so RefreshItem must run after that for the
 * right species to show.
 */
#include "game/aquarium/UIFishItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/DataGameFish.h"
#include "game/framework/DialogParts.h"
#include "game/framework/QBView.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

// Pads the level to two digits: 7 gives "UI/Win/Fish07", 13 gives "UI/Win/Fish13".
std::string UIFishItem::Picture(int level) {
  return std::string("UI/Win/Fish") + (level < 10 ? "0" : "") + std::to_string(level);
}

void UIFishItem::ShowPicture(engine::Image& image, int level, bool locked) {
  image.SetSprite(Picture(level));
  // A species not yet unlocked shows as its shadow.
  image.SetColor(locked ? kLockedTint : engine::Color::White());
}

ui::NodeSpec UIFishItem::Describe() {
  return ui::Panel("UIFishItem")
      .Size(Width, Height)
      .Add<UIButton>()
      .Child(ui::Image("Open").Sprite("UI/Seavale/ItemOpen").Stretch())
      .Child(ui::Image("Lock").Sprite("UI/Seavale/ItemLock").Stretch().Active(false))
      .Child(ui::Image("Fish").Size(84, 60).Pos(0, 16).PreserveAspect().RaycastTarget(false))
      .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(24, 24).Pos(-30, -42).RaycastTarget(false))
      .Child(DialogParts::Label("TextCost", "", 22)
                 .Size(64, 30)
                 .Pos(12, -42)
                 .Tint(engine::Color::White())
                 .Outline(DialogParts::kLabelOutline, 2));
}

void UIFishItem::RegisterTemplate() {
  // The component is added here and not in Describe, so a copy built from Describe alone has the
  // look and the button but no Awake or RefreshItem to fill it.
  ui::RegisterTemplate(TemplatePath, [] { return Describe().Add<UIFishItem>(); });
}

void UIFishItem::Awake() {
  engine::Node* root = node();
  mOpen = root->Find("Open");
  mLock = root->Find("Lock");
  if (engine::Node* fish = root->Find("Fish")) mFish = fish->GetComponent<engine::Image>();
  if (engine::Node* cost = root->Find("TextCost")) textCost = cost->GetComponent<engine::Text>();
  engine::Ref<UIFishItem> self(this);
  QBView::SetBtnOnClick(root->GetComponent<UIButton>(), [self] {
    // The callback is read at the tap, so it may be set after Awake; the Ref covers an entry
    // deleted in the meantime.
    if (UIFishItem* item = self.Get(); item && item->callback) item->callback(*item);
  });
}

void UIFishItem::RefreshItem() {
  const DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  isLock = !data->IsFishUnlocked(fishLevel);
  // The first visit's ClownFish is free until the visit has ended.
  costNum = isLock ? data->GetFishCostNum(fishLevel) : data->GetShopPrice(fishLevel);
  if (engine::Node* open = mOpen.Get()) open->SetActive(!isLock);
  if (engine::Node* lock = mLock.Get()) lock->SetActive(isLock);
  if (engine::Image* fish = mFish.Get()) ShowPicture(*fish, fishLevel, isLock);
  if (engine::Text* cost = textCost.Get()) {
    cost->node()->SetActive(!isLock);
    cost->SetText(std::to_string(costNum));
  }
  if (engine::Node* coin = node()->Find("Coin")) coin->SetActive(!isLock);
}
