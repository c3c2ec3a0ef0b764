/*
 * Runs a pop-up's life: Awake wires the close buttons, Show plays the entry animations or skips to
 * the step after them, and Close hands over to UIDialog. JumpTo closes the pop-ups on the same
 * parent and leaves a callback that sends the parent to the target.
 */
#include "game/framework/UIFloatDialog.h"

void UIFloatDialog::Show(bool playAnim) {
  StopAnimSequence();
  BeginShow(true);
  if (playAnim && HasAnims()) {
    PlayEntryAnims();
  } else {
    StartAfterShowStep();
  }
}

void UIFloatDialog::Close(bool playAnim) { UIDialog::Close(playAnim); }

void UIFloatDialog::JumpTo(QBView* targetdialog) { CloseFloatBrotherDialogToJump(targetdialog); }

void UIFloatDialog::CloseForBtn() { Close(true); }

void UIFloatDialog::CloseFloatBrotherDialogToJump(QBView* targetdialog) {
  QBView* parent = floatParentDialog.Get();
  if (!parent) return;
  engine::Ref<QBView> parentRef(parent);
  engine::Ref<QBView> target(targetdialog);
  // Set before the loop, because this dialog is normally among the brothers closed there.
  JumpToCallback = Callback<>([parentRef, target] {
    if (QBView* view = parentRef.Get()) view->JumpTo(target.Get());
  });
  // A copy: each close-to-jump takes its dialog out of the parent's list.
  const std::vector<engine::Ref<QBView>> brothers = parent->GetFloatSonDialog();
  // Last to first: three brothers give 2, 1, 0, and an empty list gives no pass.
  for (size_t i = brothers.size(); i-- > 0;) {
    if (QBView* brother = brothers[i].Get()) brother->CloseToJump(brother == this);
  }
}

void UIFloatDialog::Awake() { WireCloseButtons(); }

void UIFloatDialog::WireCloseButtons() {
  // A click that comes after the dialog is gone finds an empty Ref and does nothing.
  engine::Ref<UIFloatDialog> self(this);
  for (const engine::Ref<UIButton>& button : mCloseBtn) {
    SetBtnOnClick(button.Get(), [self] {
      if (UIFloatDialog* dialog = self.Get()) dialog->CloseForBtn();
    });
  }
}
