#include "game/foundation/MessengerHelper.h"

#include "game/foundation/Messenger.h"

void MessengerHelper::Awake() {
  // The scene lives for the whole run; there is no scene change for the object to survive.
}

void MessengerHelper::OnDisable() { Messenger::Cleanup(); }

void MessengerHelper::OnDestroy() {}
