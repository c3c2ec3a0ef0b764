#pragma once

#include "engine/services/LocalNotifications.h"
#include "engine/services/NotificationSchedule.h"

namespace engine {

// Local notifications for tests: keeps the schedule in memory, shows nothing by itself; the
// test delivers and clicks notifications by hand.
class MemoryLocalNotifications : public LocalNotifications {
 public:
  explicit MemoryLocalNotifications(bool available = true) : available_(available) {}

  bool Initialize() override { return ready_ = available_; }
  void Schedule(const LocalNotification& notification) override {
    if (ready_) schedule_.Put(notification);
  }
  void Cancel(int id) override {
    if (ready_) schedule_.Remove(id);
  }
  void CancelAll() override {
    if (ready_) schedule_.Clear();
  }
  std::vector<LocalNotification> Scheduled() const override { return schedule_.Entries(); }
  bool Enabled() const override { return ready_ && enabled_; }
  void SetEnabled(bool enabled) override {
    if (ready_) enabled_ = enabled;
  }
  void SetBadge(int number) override { badge = number; }

  // Shows what is due at `now` as the platform would while the game runs.
  std::vector<LocalNotification> DeliverDue(int64_t now) {
    std::vector<LocalNotification> due = schedule_.TakeDue(now);
    if (enabled_) Received(due);
    return due;
  }
  void Click(const LocalNotification& notification) const { Clicked(notification); }

  int badge = -1;

 private:
  bool available_;
  bool ready_ = false;
  bool enabled_ = true;
  NotificationSchedule schedule_;
};

}  // namespace engine
