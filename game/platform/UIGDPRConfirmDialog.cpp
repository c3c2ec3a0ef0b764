/*
 * Asks for privacy consent and passes the answer to DataGDPRConfirm. The template builds and links
 * the scrolling text, Awake finds the parts and wires the buttons, and AfterShow records that the
 * dialog was seen and turns scrolling on. Agree and Disagree set the state and then close.
 */
#include "game/platform/UIGDPRConfirmDialog.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/platform/DataGDPRConfirm.h"

namespace ui = engine::ui;

void UIGDPRConfirmDialog::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UIGDPRConfirmDialog", 620, 760, DialogParts::Term("GDPR_TITLE", "Your Privacy"),
               {ui::Panel("Scroll").Size(540, 440).Pos(0, 40).Mask().Add<engine::ScrollRect>().Child(
                    DialogParts::Label("Content",
                                       DialogParts::Term("GDPR_CONTENT",
                                                         "We use your data to show ads that suit you and to "
                                                         "improve the game."),
                                       30)
                        .Wrap()
                        .Anchor(0.5f, 1)
                        .Pivot(0.5f, 1)
                        .Size(520, 600)),
                DialogParts::Button("BtnDisagree", DialogParts::Grey, DialogParts::Term("GDPR_DISAGREE", "Disagree"),
                                    240)
                    .Pos(-135, -290),
                DialogParts::Button("BtnAgree", DialogParts::Green, DialogParts::Term("GDPR_AGREE", "Agree"), 240)
                    .Pos(135, -290)},
               false)
        .Add<UIGDPRConfirmDialog>()
        .Then([](engine::Node& root) {
          // The scroll area refers to other nodes, so it is linked here, on the built tree.
          engine::Node* scroll = root.FindPath("Panel/Scroll");
          auto* rect = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
          if (!rect) return;
          rect->SetViewport(engine::RectTransform::Of(scroll));
          rect->SetContent(engine::RectTransform::Of(scroll->Find("Content")));
          // The text is 520 wide in a 540 view but 600 high in a 440 one, so only the vertical
          // axis has anything to scroll, by 160.
          rect->SetAxes(false, true);
        });
  });
}

void UIGDPRConfirmDialog::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  engine::Node* scroll = panel ? panel->Find("Scroll") : nullptr;
  mScrollRect = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr;
  // Scrolling stays off until AfterShow, so a drag cannot move the text while the dialog is still
  // opening.
  if (engine::ScrollRect* rect = mScrollRect.Get()) rect->SetEnabled(false);
  auto button = [&](const char* name) {
    engine::Node* found = panel ? panel->Find(name) : nullptr;
    return engine::Ref<UIButton>(found ? found->GetComponent<UIButton>() : nullptr);
  };
  mDisagreeBtn = button("BtnDisagree");
  mAgreeBtn = button("BtnAgree");
  engine::Ref<UIGDPRConfirmDialog> self(this);
  // Without the closing check, a press on the other button during the close could replace the
  // answer just given.
  SetBtnOnClick(mAgreeBtn.Get(), [self] {
    if (UIGDPRConfirmDialog* dialog = self.Get(); dialog && !dialog->IsClosing()) dialog->Agree();
  });
  SetBtnOnClick(mDisagreeBtn.Get(), [self] {
    if (UIGDPRConfirmDialog* dialog = self.Get(); dialog && !dialog->IsClosing()) dialog->Disagree();
  });
}

void UIGDPRConfirmDialog::AfterShow() {
  // Recorded when the dialog has been shown, not when it is answered; a run that ends before a
  // choice leaves the agree state untouched.
  if (DataGDPRConfirm* data = DataGDPRConfirm::Instance()) data->SetGDPRFirstShow(false);
  if (engine::ScrollRect* rect = mScrollRect.Get()) rect->SetEnabled(true);
}

void UIGDPRConfirmDialog::Agree() {
  // Set before the close, so code that runs after the close finds the new answer.
  if (DataGDPRConfirm* data = DataGDPRConfirm::Instance()) data->SetGDPRAgreeState(true);
  Close(true);
}

void UIGDPRConfirmDialog::Disagree() {
  // With no data instance the answer is not kept, yet the dialog still closes.
  if (DataGDPRConfirm* data = DataGDPRConfirm::Instance()) data->SetGDPRAgreeState(false);
  Close(true);
}
