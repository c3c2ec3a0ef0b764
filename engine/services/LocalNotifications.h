#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A notification the platform shows at a given time, once or repeating.
struct LocalNotification {
  int id = 0;  // scheduling another one with the same id replaces it
  std::string title;
  std::string text;
  int64_t fireAt = 0;         // the clock service's time, as DateTime::UnixSeconds
  int64_t repeatSeconds = 0;  // 0: once
  int badge = 0;
  std::map<std::string, std::string> userData;

  bool operator==(const LocalNotification&) const = default;
};

// The platform's local-notification service: schedule, cancel, the enabled state and the app
// badge. Scheduled notifications outlive the run; the platform shows them when they are due.
// Calls come on the main thread, and so do the handlers.
//
// Desktop: DesktopLocalNotifications. A phone's service implements the same operations on the
// system's own scheduler, which also shows them while the game is closed.
class LocalNotifications {
 public:
  using ReceivedHandler = std::function<void(const std::vector<LocalNotification>&)>;
  using ClickedHandler = std::function<void(const LocalNotification&)>;

  virtual ~LocalNotifications() = default;

  // Brings the service up; false when the platform has none (every later call does nothing).
  virtual bool Initialize() = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // What is waiting to be shown, in identifier order.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
  // A service switched off shows nothing; scheduling still keeps what is asked.
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetBadge(int number) = 0;

  // Notifications shown while the game runs, and the one the player clicked.
  void SetHandlers(ReceivedHandler received, ClickedHandler clicked) {
    received_ = std::move(received);
    clicked_ = std::move(clicked);
  }

 protected:
  void Received(const std::vector<LocalNotification>& shown) const {
    if (received_ && !shown.empty()) received_(shown);
  }
  void Clicked(const LocalNotification& notification) const {
    if (clicked_) clicked_(notification);
  }

 private:
  ReceivedHandler received_;
  ClickedHandler clicked_;
};

}  // namespace engine
