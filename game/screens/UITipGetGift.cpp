/*
 * Pays a coin gift and shows its amount in a dialog. ShowTipGetGift passes the reward to
 * SetGiftText, either on the dialog that is already open or in the setup step of a new one. The
 * profile is changed right there, so the payment does not wait for the button. AfterClose then
 * calls the hook that refreshes the coin display.
 */
#include "game/screens/UITipGetGift.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/player/DataGameUser.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UITipVideoOpen.h"

namespace ui = engine::ui;

void UITipGetGift::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UITipGetGift", OfferParts::kWidth, OfferParts::kHeight, DialogParts::Term("GIFT_TITLE", "Gift"),
               {ui::Image("Icon").Sprite("UI/Icon/Gift").Size(140, 140).Pos(0, 100).RaycastTarget(false),
                ui::Image("Coin").Sprite("UI/Icon/Coin").Size(64, 64).Pos(-70, -40).RaycastTarget(false),
                DialogParts::Label("GiftNum", "+0", 52).Size(200, 70).Pos(40, -40),
                DialogParts::Button("BtnOk", DialogParts::Green, DialogParts::Term("GIFT_COLLECT", "Collect"), 280)
                    .Pos(0, -185)})
        .Add<UITipGetGift>()
        .Then([](engine::Node& root) {
          auto* gift = root.GetComponent<UITipGetGift>();
          OfferParts::Wire(*gift, "BtnOk", true);
          // If the label is missing, giftNumText stays empty; SetGiftText then skips the text but
          // still pays.
          if (engine::Node* text = root.FindPath("Panel/GiftNum"))
            gift->giftNumText = text->GetComponent<engine::Text>();
        });
  });
}

void UITipGetGift::BeforeShow() { UIControl::PlayAudio("ui_getgift"); }

// The label shows the running total, while the profile is handed only the new gift: two gifts of
// 30 show "+30" and then "+60", and pass 30 each time.
void UITipGetGift::SetGiftText(int coin) {
  paid_ += coin;
  if (engine::Text* text = giftNumText.Get()) text->SetText("+" + std::to_string(paid_));
  DataGameUser* user = DataGameUser::Instance();
  if (!user) return;
  user->SetCoin(coin);
  engine::Log::Info("Gift: +" + std::to_string(coin) + " coins, " + std::to_string(user->GetDataGameUser().coin) +
                    " in all");
}

void UITipGetGift::AfterClose() {
  if (const auto& refresh = UIControlHooks::Current().refreshSeavaleCoin) refresh();
}

void UIControl::ShowTipGetGift(bool playAni, int reward) {
  // A second gift while the dialog is up is paid too, into the dialog already open.
  if (UITipGetGift* open = uiTipGetGift.Get()) {
    open->SetGiftText(reward);
    return;
  }
  OpenDialog(uiTipGetGift, playAni, nullptr, [reward](UITipGetGift& gift) { gift.SetGiftText(reward); });
}

void UIControl::ShowGetGiftAds() {
  // A video notice that is still up is closed first, so it does not stay on screen with the gift.
  if (UITipVideoOpen* notice = uiTipVideoOpen.Get(); notice && notice->GetDialogActiveSelf()) notice->Close(false);
  ShowTipGetGift(true, OfferParts::kVideoGiftCoins);
}
