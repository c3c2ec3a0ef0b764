/*
 * Builds the one-button notice for when no video can be played and opens it on request; its
 * wording is fixed in the template, so nothing is filled in when it opens and it needs no further
 * methods.
 */
#include "game/screens/UITipVideoUnavailable.h"

#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/screens/OfferParts.h"
#include "game/screens/UIControl.h"

void UITipVideoUnavailable::RegisterTemplate() {
  engine::ui::RegisterTemplate(TemplatePath, [] {
    return OfferParts::Frame(
               "UITipVideoUnavailable", DialogParts::Term("VIDEO_NONE_TITLE", "No Video"), "UI/Icon/VideoOffer",
               DialogParts::Term("VIDEO_NONE_CONTENT", "No video is available right now. Please try again later."),
               "BtnOk", DialogParts::Term("MSG_OK", "Ok"))
        .Add<UITipVideoUnavailable>()
        .Then([](engine::Node& root) { OfferParts::Wire(*root.GetComponent<UITipVideoUnavailable>(), "BtnOk", true); });
  });
}

void UIControl::ShowTipVideoUnavailable(bool playAni) { OpenDialog(uiTipVideoUnavailable, playAni); }
