#pragma once

#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// Puts notifications on the desktop. Used by one worker thread only, except Wake.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;

  // Shows one notification; false when the desktop did not take it.
  virtual bool Show(const LocalNotification& notification) = 0;
  // Waits at most timeoutMs (or until Wake) for what the desktop sends back; returns the
  // identifiers of the notifications the player clicked meanwhile.
  virtual std::vector<int> Wait(int timeoutMs) = 0;
  // Makes a Wait in progress return early. Any thread.
  virtual void Wake() = 0;
};

}  // namespace engine
