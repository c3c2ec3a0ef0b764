#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/LocalNotifications.h"
#include "engine/services/NotificationPresenter.h"
#include "engine/services/NotificationSchedule.h"

namespace engine {

class Clock;
class PreferenceStore;

// The desktop's local notifications. The schedule is kept in the preference store, so it
// outlives the run; a worker thread shows each notification through the presenter when it
// falls due while the game runs. The desktop cannot show anything while the game is closed,
// so what fell due meanwhile is dropped at the next start instead of being shown late (a
// repeating one moves on to its next time). Without a presenter (no session bus) the service
// says so in one line and stays off for the run.
class DesktopLocalNotifications : public LocalNotifications {
 public:
  static constexpr const char* kScheduleKey = "LocalNotifications";
  static constexpr const char* kEnabledKey = "LocalNotificationsEnabled";
  // How long the worker sleeps at most, so that a changed clock is noticed.
  static constexpr int kMaxSleepMs = 1000;

  // Makes the presenter at Initialize; null (with the reason) when the desktop has none.
  using PresenterFactory = std::function<std::unique_ptr<NotificationPresenter>(std::string& error)>;

  DesktopLocalNotifications(PreferenceStore* prefs, const Clock* clock, PresenterFactory presenter);
  ~DesktopLocalNotifications() override;
  DesktopLocalNotifications(const DesktopLocalNotifications&) = delete;
  DesktopLocalNotifications& operator=(const DesktopLocalNotifications&) = delete;

  bool Initialize() override;
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<LocalNotification> Scheduled() const override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  // The desktop has no app badge; the number is only remembered.
  void SetBadge(int number) override { badge_ = number; }
  int badge() const { return badge_; }

  // The stored schedule as it is in the store (tests and tools read what a run left).
  static NotificationSchedule LoadStored(const PreferenceStore* prefs);

 private:
  void Work();
  void Persist();
  void HandOver(std::vector<LocalNotification> shown, std::vector<int> clicked);
  int64_t Now() const;

  PreferenceStore* prefs_;
  const Clock* clock_;
  PresenterFactory makePresenter_;
  std::unique_ptr<NotificationPresenter> presenter_;
  bool ready_ = false;
  int badge_ = 0;

  mutable std::mutex mutex_;
  NotificationSchedule schedule_;
  std::vector<LocalNotification> lastShown_;  // for clicks on them
  std::atomic<bool> enabled_{true};
  std::atomic<bool> stopping_{false};
  // Work handed to the main thread checks this first: the service may be gone by then.
  std::shared_ptr<DesktopLocalNotifications*> self_;
  std::thread worker_;
};

}  // namespace engine
