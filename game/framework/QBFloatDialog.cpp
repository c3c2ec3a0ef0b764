/*
 * Shows and closes a pop-up without animation, whatever playAnim says.
 */
#include "game/framework/QBFloatDialog.h"

void QBFloatDialog::Show(bool playAnim) {
  BeginShow(true);
  StartAfterShowStep();
}

void QBFloatDialog::Close(bool playAnim) {
  if (!BeginClose("Close")) return;
  DoAfterClose();
}
