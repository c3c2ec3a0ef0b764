/*
 * Uses the Android bridge when there is one, otherwise desktopExit; an empty hook does nothing.
 */
#include "game/platform/Utils.h"

#include "game/platform/AndroidBridge.h"
#include "game/platform/QBAndroidUtils.h"

void Utils::SentToBack() {
  if (AndroidBridge* bridge = QBAndroidUtils::activityContext()) {
    bridge->MoveTaskToBack();
    return;
  }
  if (desktopExit) desktopExit();
}
