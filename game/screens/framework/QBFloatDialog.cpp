/*
 * Shows and closes a dialog that floats over a parent dialog. Both happen at once, playAnim being
 * ignored, and the parent goes to the base class's float steps.
 */
#include "game/screens/framework/QBFloatDialog.h"

#include "game/screens/framework/CurrentTopDialog.h"

void QBFloatDialog::SignInFloatParentDialog(QBView* parent) { floatParentDialog = parent; }

void QBFloatDialog::MakeRelationship() {
  CurrentTopDialog* top = CurrentTopDialog::Instance();
  if (!top) return;
  // The former top dialog must learn of its float son before the slot is overwritten below.
  if (QBView* current = top->mCurrentTopDialog.Get(); current && current != this) {
    engine::Log::Info("CurrentTopDialog.Instance.mCurrentTopDialog = " + current->node()->name());
    current->SignInFloatSonDialog(this);
  }
  top->mCurrentTopDialog = this;
}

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
