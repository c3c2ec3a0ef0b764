/*
 * Sells magic wands for coins in a dialog of three pack rows. The template builds the rows and
 * stores their buttons in the shop's arrays, and Awake ties each array to BuyPack with its pack
 * size. BuyPack compares the balance with ReturnCost: enough coins lead through the payment to
 * AddProp, too few to the video offer, and both ways end by closing the shop. Coins and wands live
 * in the player profile; the dialog keeps no copy and reads the balance when it needs it.
 */
#include "game/screens/UITipAddProp.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/DialogParts.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;

namespace {

constexpr float kPackPitch = 150;

// The analytics name of a pack: "One", "Three" or "Ten".
std::string PackName(int wands) { return wands == 3 ? "Three" : wands == 10 ? "Ten" : "One"; }

// A pack's row: the wand with its count, and the buy button showing the price in coins.
ui::NodeSpec PackRow(const std::string& button, int wands, int row) {
  // Rows are 150 apart going down: row 0 lies at y 110, row 1 at -40 and row 2 at -190. The panel
  // name, such as PackThree, is part of the path by which RegisterTemplate finds the button, so
  // both must change together.
  return ui::Panel("Pack" + PackName(wands))
      .Size(520, 130)
      .Pos(0, 110 - row * kPackPitch)
      .Child(ui::Image("Back")
                 .Sprite("UI/Dialog/BtnWhite")
                 .Sliced({48, 48, 0, 0})
                 .Stretch()
                 .Tint(engine::Color::FromRgba(0xF3E3C3FF))
                 .RaycastTarget(false))
      .Child(ui::Image("Wand").Sprite("UI/Icon/Wand").Size(84, 84).Pos(-200, 0).RaycastTarget(false))
      .Child(DialogParts::Label("Count", "x" + std::to_string(wands), 40).Size(120, 60).Pos(-100, 0))
      .Child(DialogParts::Button(button, DialogParts::Green, std::to_string(UITipAddProp::ReturnCost(wands)), 220)
                 .Pos(130, 0)
                 .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(48, 48).Pos(-70, 2).RaycastTarget(false)));
}

}  // namespace

// Per wand that is 50, 45 and 35 coins. The button label and the charge in BuyPack both come from
// here, so they cannot drift apart.
int UITipAddProp::ReturnCost(int num) { return num == 3 ? 135 : num == 10 ? 350 : 50; }

void UITipAddProp::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UITipAddProp", 600, 720, DialogParts::Term("PROP_TITLE", "Magic Wands"),
               {ui::Panel("Balance")
                    .Size(300, 64)
                    .Pos(0, 250)
                    .Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(56, 56).Pos(-80, 0).RaycastTarget(false))
                    .Child(DialogParts::Label("TextCoin", "0", 40).Size(200, 60).Pos(40, 0)),
                PackRow("BtnAddOneProp", 1, 0), PackRow("BtnAddThreeProp", 3, 1), PackRow("BtnAddTenProp", 10, 2),
                DialogParts::Label("Tip", DialogParts::Term("PROP_TIP", "A wand plays a card for you."), 28)
                    .Size(520, 50)
                    .Pos(0, -300)})
        .Add<UITipAddProp>()
        .Then([](engine::Node& root) {
          auto* shop = root.GetComponent<UITipAddProp>();
          DialogParts::WireFrame(*shop, root);
          // Looks a button up by a path such as Panel/PackOne/BtnAddOneProp; a missing node gives
          // an empty Ref instead of stopping the wiring.
          auto button = [&](const char* pack, const char* name) {
            engine::Node* node = root.FindPath(std::string("Panel/") + pack + "/" + name);
            return engine::Ref<UIButton>(node ? node->GetComponent<UIButton>() : nullptr);
          };
          shop->mAddOnePropBtn.push_back(button("PackOne", "BtnAddOneProp"));
          shop->mAddThreePropBtn.push_back(button("PackThree", "BtnAddThreeProp"));
          shop->mAddTenPropBtn.push_back(button("PackTen", "BtnAddTenProp"));
          if (engine::Node* coin = root.FindPath("Panel/Balance/TextCoin"))
            shop->textCoin = coin->GetComponent<engine::Text>();
        });
  });
}

void UITipAddProp::Awake() {
  engine::Ref<UITipAddProp> self(this);
  // The handlers hold a Ref and test it on each click. The IsClosing test keeps a second tap
  // during the closing from buying another pack.
  auto wire = [&](const std::vector<engine::Ref<UIButton>>& buttons, int wands) {
    for (const engine::Ref<UIButton>& button : buttons)
      SetBtnOnClick(button.Get(), [self, wands] {
        if (UITipAddProp* shop = self.Get(); shop && !shop->IsClosing()) shop->BuyPack(wands);
      });
  };
  wire(mAddOnePropBtn, 1);
  wire(mAddThreePropBtn, 3);
  wire(mAddTenPropBtn, 10);
  UIFloatDialog::Awake();
}

void UITipAddProp::BeforeShow() { ShowCoins(); }

void UITipAddProp::ShowCoins() {
  const DataGameUser* user = DataGameUser::Instance();
  if (engine::Text* text = textCoin.Get()) text->SetText(std::to_string(user ? user->GetDataGameUser().coin : 0));
}

void UITipAddProp::BuyPack(int wands) {
  DataGameUser* user = DataGameUser::Instance();
  const int price = ReturnCost(wands);
  // A balance equal to the price is enough. A missing profile counts as too few coins and takes
  // the failure path.
  if (user && user->GetDataGameUser().coin >= price) {
    // SetCoin is given the change, not the new balance: with 200 coins, a pack of three passes
    // -135 and leaves 65.
    user->SetCoin(-price);
    ShowCoins();
    AddProp(wands);
    GameAnalytics::Send(Define::UMENG_BUY_MAGIC_WAND, "Buy " + PackName(wands) + " Successful");
    return;
  }
  GameAnalytics::Send(Define::UMENG_BUY_MAGIC_WAND, "Buy " + PackName(wands) + " Failure");
  // Set before Close, so the offer opens once the shop has gone; the control is looked up at that
  // moment because it may no longer exist.
  SetAfterCloseCallback([] {
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipVideoAddCoins(true);
  });
  Close(true);
}

void UITipAddProp::AddProp(int wands) {
  // The profile changes first, since the badge refreshed on the next line has to show the new
  // count.
  if (DataGameUser* user = DataGameUser::Instance()) user->SetMagicWandNum(wands);
  if (UIGame* game = UIControl::GameScreen(); game && game->IsShow()) game->RefreshMagicWandTip();
  UIControl::PlayAudio("ui_getgift");
  Close(true);
}

void UIControl::ShowTipAddProp(bool playAni) { OpenDialog(uiTipAddProp, playAni); }
