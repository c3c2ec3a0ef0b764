/*
 * Offers a video in exchange for coins. The button stores WatchVideo as the after-close callback
 * and closes the offer, so the video starts only when the offer is gone; a successful result then
 * opens the gift dialog, which does the paying.
 */
#include "game/screens/UITipVideoAddCoins.h"

#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"

void UITipVideoAddCoins::RegisterTemplate() {
  engine::ui::RegisterTemplate(TemplatePath, [] {
    return OfferParts::Frame(
               "UITipVideoAddCoins", DialogParts::Term("VIDEO_COINS_TITLE", "Free Coins"), "UI/Icon/VideoOffer",
               DialogParts::Term("VIDEO_COINS_CONTENT", "Not enough coins. Watch a short video to get 30 coins!"),
               "BtnWatchAds", DialogParts::Term("VIDEO_WATCH", "Watch"))
        .Add<UITipVideoAddCoins>()
        .Then([](engine::Node& root) {
          auto* offer = root.GetComponent<UITipVideoAddCoins>();
          engine::Ref<UITipVideoAddCoins> self(offer);
          // The handler goes through a checked reference, so a tap does nothing if the offer no
          // longer exists.
          OfferParts::Wire(*offer, "BtnWatchAds", false, [self] {
            if (UITipVideoAddCoins* view = self.Get()) view->BtnWatchAds();
          });
        });
  });
}

void UITipVideoAddCoins::BtnWatchAds() {
  // WatchVideo is static, so the callback needs nothing from the closed offer.
  SetAfterCloseCallback([] { WatchVideo(); });
  Close(true);
}

void UITipVideoAddCoins::WatchVideo() {
  OfferParts::WatchVideo([](bool result) {
    if (!result) return;
    // UIControl is looked up when the result arrives, not when the video starts.
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowGetGiftAds();
  });
}

void UIControl::ShowTipVideoAddCoins(bool playAni) { OpenDialog(uiTipVideoAddCoins, playAni); }
