#include "game/screens/UITipVideoOpen.h"

#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"

void UITipVideoOpen::RegisterTemplate() {
  engine::ui::RegisterTemplate(TemplatePath, [] {
    return OfferParts::Frame("UITipVideoOpen", DialogParts::Term("VIDEO_OPEN_TITLE", "Video"), "UI/Icon/VideoOffer",
                             DialogParts::Term("VIDEO_OPEN_CONTENT", "Your video is starting..."), "BtnOk",
                             DialogParts::Term("MSG_OK", "Ok"))
        .Add<UITipVideoOpen>()
        .Then([](engine::Node& root) { OfferParts::Wire(*root.GetComponent<UITipVideoOpen>(), "BtnOk", true); });
  });
}

void UIControl::ShowTipVideoOpen(bool playAni) { OpenDialog(uiTipVideoOpen, playAni); }
