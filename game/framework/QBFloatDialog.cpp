#include "game/framework/QBFloatDialog.h"

void QBFloatDialog::SignInFloatParentDialog(QBView* parent) { floatParentDialog = parent; }

void QBFloatDialog::MakeRelationship() { StackOnCurrentTop(); }

void QBFloatDialog::AdaptiveScreen() {}

void QBFloatDialog::Show(bool playAnim) {
  BeginShow(true);
  StartAfterShowStep();
}

void QBFloatDialog::Close(bool playAnim) {
  if (!BeginClose("Close")) return;
  DoAfterClose();
}

void QBFloatDialog::DoAfterClose() { DoAfterCloseAsFloat(floatParentDialog.Get()); }

void QBFloatDialog::DoCloseToJump() { DoCloseToJumpAsFloat(floatParentDialog.Get()); }
