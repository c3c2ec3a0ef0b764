#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/NotificationPresenter.h"

struct sd_bus;
struct sd_bus_slot;

namespace engine {

// Shows notifications through the desktop's notification server (the freedesktop
// org.freedesktop.Notifications interface on the session bus) and hears which were clicked.
class DbusNotificationPresenter : public NotificationPresenter {
 public:
  // Connected to the session bus, or null with the reason (no bus in this session).
  static std::unique_ptr<DbusNotificationPresenter> Connect(std::string appName, std::string& error);
  ~DbusNotificationPresenter() override;
  DbusNotificationPresenter(const DbusNotificationPresenter&) = delete;
  DbusNotificationPresenter& operator=(const DbusNotificationPresenter&) = delete;

  bool Show(const LocalNotification& notification) override;
  std::vector<int> Wait(int timeoutMs) override;
  void Wake() override;

 private:
  DbusNotificationPresenter(sd_bus* bus, int wakeFd, std::string appName);
  friend struct DbusActionSignal;
  // The server says the player chose an action of a notification it showed.
  void NoteAction(uint32_t serverId, const char* action);

  sd_bus* bus_;
  int wakeFd_;
  std::string appName_;
  sd_bus_slot* actionSlot_ = nullptr;
  bool warned_ = false;
  // The server's identifier of each notification shown, to our identifier.
  std::map<uint32_t, int> shown_;
  std::vector<int> clicked_;
};

}  // namespace engine
