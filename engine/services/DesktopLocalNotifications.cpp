/*
 * Keeps a stored schedule of reminders and shows them on time from a worker thread. Initialize
 * loads the schedule, drops what is overdue, makes the presenter and starts Work; until it
 * succeeds, scheduling calls do nothing. Changes are made to schedule_ under the mutex and then
 * written to the preferences. Work takes due entries off and shows them, then posts the outcome to
 * the main thread, so the worker itself never touches the preferences.
 */
#include "engine/services/DesktopLocalNotifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Clock.h"
#include "engine/services/PreferenceStore.h"

namespace engine {

DesktopLocalNotifications::DesktopLocalNotifications(PreferenceStore* prefs, const Clock* clock,
                                                     PresenterFactory presenter)
    : prefs_(prefs),
      clock_(clock),
      makePresenter_(std::move(presenter)),
      self_(std::make_shared<DesktopLocalNotifications*>(this)) {}

DesktopLocalNotifications::~DesktopLocalNotifications() {
  // Hand-overs still in the queue hold self_ weakly, so after this they find nothing and return.
  self_.reset();
  // Set before the wake-up, so that the worker sees it when Wait returns.
  stopping_ = true;
  if (presenter_) presenter_->Wake();
  if (worker_.joinable()) worker_.join();
}

// A missing schedule is simply empty, while an unreadable one is logged and replaced. Initialize
// writes the result back, so skipped entries are gone for good.
NotificationSchedule DesktopLocalNotifications::LoadStored(const PreferenceStore* prefs) {
  std::optional<std::string> text = prefs ? prefs->GetString(kScheduleKey) : std::nullopt;
  if (!text) return {};
  std::string reason;
  int skipped = 0;
  std::optional<NotificationSchedule> stored = NotificationSchedule::FromJson(*text, reason, skipped);
  if (!stored) {
    Log::Warning("Notifications: the stored schedule is unreadable (" + reason + "); it starts empty");
    return {};
  }
  if (skipped > 0) Log::Warning("Notifications: skipped " + std::to_string(skipped) + " unreadable stored entries");
  return *stored;
}

// Due times must be on this same local scale, since Work subtracts one from the other.
int64_t DesktopLocalNotifications::Now() const { return clock_ ? clock_->Now().UnixSeconds() : 0; }

bool DesktopLocalNotifications::Initialize() {
  if (ready_) return true;
  // A setting that was never stored counts as on.
  if (prefs_) enabled_ = prefs_->GetInt(kEnabledKey).value_or(1) != 0;
  {
    std::lock_guard lock(mutex_);
    schedule_ = LoadStored(prefs_);
    // Nobody could show these while the game was closed; late they would only confuse.
    const size_t missed = schedule_.TakeDue(Now()).size();
    if (missed > 0) {
      Log::Info("Notifications: " + std::to_string(missed) + " fell due while the game was closed and are dropped");
    }
  }
  // Outside the block above, because Persist takes mutex_ itself.
  Persist();
  std::string error = "no presenter";
  presenter_ = makePresenter_ ? makePresenter_(error) : nullptr;
  if (!presenter_) {
    Log::Warning("Notifications: no desktop notification service (" + error + "); reminders are off for this run");
    return false;
  }
  ready_ = true;
  worker_ = std::thread([this] { Work(); });
  return true;
}

// Builds the text under the lock but writes it after, so the worker does not wait for the store.
void DesktopLocalNotifications::Persist() {
  if (!prefs_) return;
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text = schedule_.ToJson();
  }
  prefs_->SetString(kScheduleKey, text);
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  if (!ready_) return;
  {
    std::lock_guard lock(mutex_);
    schedule_.Put(notification);
  }
  Persist();
  // The worker may be asleep until a later reminder and has to work out its wait again. Cancelling
  // needs no wake-up, as the worker checks the schedule afresh after each sleep.
  presenter_->Wake();
}

void DesktopLocalNotifications::Cancel(int id) {
  if (!ready_) return;
  {
    std::lock_guard lock(mutex_);
    if (!schedule_.Remove(id)) return;
  }
  Persist();
}

void DesktopLocalNotifications::CancelAll() {
  if (!ready_) return;
  {
    std::lock_guard lock(mutex_);
    schedule_.Clear();
  }
  Persist();
}

std::vector<LocalNotification> DesktopLocalNotifications::Scheduled() const {
  std::lock_guard lock(mutex_);
  return schedule_.Entries();
}

bool DesktopLocalNotifications::Enabled() const { return ready_ && enabled_; }

void DesktopLocalNotifications::SetEnabled(bool enabled) {
  if (!ready_) return;
  enabled_ = enabled;
  if (prefs_) prefs_->SetInt(kEnabledKey, enabled ? 1 : 0);
}

// Sleeps until the next notification is due (at most kMaxSleepMs), shows what is due, and
// hands what was shown and clicked to the main thread.
void DesktopLocalNotifications::Work() {
  while (!stopping_) {
    int sleepMs = kMaxSleepMs;
    {
      std::lock_guard lock(mutex_);
      if (std::optional<int64_t> next = schedule_.NextDue()) {
        const int64_t wait = std::max<int64_t>(0, *next - Now()) * 1000;
        // Limited before the cast: a reminder 30 days off is 2592000000 ms, too much for a 32-bit
        // int. An overdue one gives 0. Since each turn reads the clock again, the limit also
        // bounds how late a clock change is noticed.
        sleepMs = static_cast<int>(std::min<int64_t>(wait, kMaxSleepMs));
      }
    }
    std::vector<int> clicked = presenter_->Wait(sleepMs);
    if (stopping_) return;
    std::vector<LocalNotification> due;
    {
      std::lock_guard lock(mutex_);
      // Taken off before showing, with the lock released for the slow bus calls; from here a
      // Cancel comes too late.
      due = schedule_.TakeDue(Now());
    }
    std::vector<LocalNotification> shown;
    // While switched off, due reminders are dropped, not kept for later.
    if (enabled_) {
      for (const LocalNotification& notification : due) {
        if (presenter_->Show(notification)) shown.push_back(notification);
      }
    }
    // Tests due and not shown, because entries dropped unshown have also changed the schedule and
    // must be stored.
    if (!due.empty() || !clicked.empty()) HandOver(std::move(shown), std::move(clicked));
  }
}

void DesktopLocalNotifications::HandOver(std::vector<LocalNotification> shown, std::vector<int> clicked) {
  MainThreadQueue::Post([weak = std::weak_ptr(self_), shown = std::move(shown), clicked = std::move(clicked)] {
    std::shared_ptr<DesktopLocalNotifications*> self = weak.lock();
    if (!self) return;
    DesktopLocalNotifications& service = **self;
    service.Persist();  // what was taken off the schedule stays off after a restart
    for (const LocalNotification& notification : shown) {
      // Keeps one entry per id, the latest shown, because a click brings back only the id. New
      // entries go in before the clicks are matched, and a click with no entry is ignored.
      std::erase_if(service.lastShown_, [&](const LocalNotification& old) { return old.id == notification.id; });
      service.lastShown_.push_back(notification);
    }
    service.Received(shown);
    for (int id : clicked) {
      auto it = std::find_if(service.lastShown_.begin(), service.lastShown_.end(),
                             [id](const LocalNotification& old) { return old.id == id; });
      if (it != service.lastShown_.end()) service.Clicked(*it);
    }
  });
}

}  // namespace engine
