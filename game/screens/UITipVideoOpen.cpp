/*
 * Builds the notice shown while a rewarded video starts, opens it, and turns the same dialog into
 * the no-reward message when the video pays nothing, so both messages share one template and one
 * handle.
 */
#include "game/screens/UITipVideoOpen.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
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

// Overwrites the starting text the template put there. If Panel/Message or its Text is missing,
// only the log line remains.
void UITipVideoOpen::SayNoReward() {
  engine::Log::Info("Video: no reward, nothing paid");
  engine::Node* message = node()->FindPath("Panel/Message");
  if (engine::Text* text = message ? message->GetComponent<engine::Text>() : nullptr)
    text->SetText(DialogParts::Term("VIDEO_NO_REWARD", "The video did not play to the end, so no coins this time."));
}

void UIControl::ShowTipVideoOpen(bool playAni) { OpenDialog(uiTipVideoOpen, playAni); }

// A notice still on screen is reworded in place; one that is hidden or already closing goes
// through OpenDialog again, and the callback rewords it.
void UIControl::ShowTipVideoNoReward() {
  if (UITipVideoOpen* open = uiTipVideoOpen.Get(); open && open->GetDialogActiveSelf() && !open->IsClosing()) {
    open->SayNoReward();
    return;
  }
  OpenDialog(uiTipVideoOpen, true, nullptr, [](UITipVideoOpen& notice) { notice.SayNoReward(); });
}
