/*
 * Registers the notice that tells where coins come from and opens it through UIControl. It has no
 * action of its own: its button is wired without a callback, where the video offers pass one.
 */
#include "game/screens/UITipGetCoins.h"

#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"

// The Then step relies on the Add before it, because it dereferences the component it looks up.
void UITipGetCoins::RegisterTemplate() {
  engine::ui::RegisterTemplate(TemplatePath, [] {
    return OfferParts::Frame("UITipGetCoins", DialogParts::Term("COINS_TITLE", "Coins"), "UI/Icon/Coin",
                             DialogParts::Term("COINS_CONTENT", "Win games and collect from your fish to earn coins."),
                             "BtnOk", DialogParts::Term("MSG_OK", "Ok"))
        .Add<UITipGetCoins>()
        .Then([](engine::Node& root) { OfferParts::Wire(*root.GetComponent<UITipGetCoins>(), "BtnOk", true); });
  });
}

void UIControl::ShowTipGetCoins(bool playAni) { OpenDialog(uiTipGetCoins, playAni); }
