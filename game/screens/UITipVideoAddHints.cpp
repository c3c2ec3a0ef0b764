/*
 * Offers a video in exchange for a coin gift. Unlike the coin offer, the button starts the video
 * at once and does not close the dialog first. The result callback opens the gift dialog through
 * UIControl, and the coins are paid there.
 */
#include "game/screens/UITipVideoAddHints.h"

#include "engine/core/Log.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"

void UITipVideoAddHints::RegisterTemplate() {
  engine::ui::RegisterTemplate(TemplatePath, [] {
    return OfferParts::Frame("UITipVideoAddHints", DialogParts::Term("VIDEO_GIFT_TITLE", "Free Gift"), "UI/Icon/Gift",
                             DialogParts::Term("VIDEO_GIFT_CONTENT", "Watch a short video to open a gift of coins!"),
                             "WatchAds", DialogParts::Term("VIDEO_WATCH", "Watch"))
        .Add<UITipVideoAddHints>()
        .Then([](engine::Node& root) {
          auto* offer = root.GetComponent<UITipVideoAddHints>();
          engine::Ref<UITipVideoAddHints> self(offer);
          // The reference is checked at the tap, so a vanished offer starts no video.
          OfferParts::Wire(*offer, "WatchAds", false, [self] {
            if (UITipVideoAddHints* view = self.Get()) view->WatchAds();
          });
        });
  });
}

void UITipVideoAddHints::WatchAds() {
  engine::Log::Info("AdSdk UIHome WatchAds");
  // Only a video watched to its end opens the gift.
  OfferParts::WatchVideo([](bool earned) {
    if (!earned) return;
    // The callback captures nothing, so the gift opens even if this offer has gone by the time the
    // video ends.
    if (UIControl* control = UIControl::gUIControl.Get()) control->ShowGetGiftAds();
  });
}

void UIControl::ShowTipVideoAddHints(bool playAni) { OpenDialog(uiTipVideoAddHints, playAni); }
