/*
 * Exercises DesktopLocalNotifications with preferences in memory, a clock moved by hand and a
 * presenter that records instead of showing. A scheduled notification is stored as JSON, picked up
 * by a worker thread once the clock has reached its time and the presenter wakes, shown there, and
 * then handed to the main thread through MainThreadQueue. Clicks travel the same way back. The
 * worker and the test use the clock and the presenter at the same time, so the one is atomic and
 * the other locks.
 */
#include "engine/services/DesktopLocalNotifications.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Clock.h"
#include "engine/services/MemoryPreferenceStore.h"

namespace engine {
namespace {

// A clock the worker thread may read while the test moves it.
class SteppedClock : public Clock {
 public:
  explicit SteppedClock(int64_t now) : now_(now) {}
  DateTime Now() const override { return DateTime::FromUnixSeconds(now_); }
  void Advance(int64_t seconds) { now_ += seconds; }
  int64_t Seconds() const { return now_; }

 private:
  std::atomic<int64_t> now_;
};

// Records what it is asked to show; Wait returns at a wake-up.
class FakePresenter : public NotificationPresenter {
 public:
  bool Show(const LocalNotification& notification) override {
    std::lock_guard lock(mutex_);
    shown_.push_back(notification);
    changed_.notify_all();
    return true;
  }
  std::vector<int> Wait(int timeoutMs) override {
    std::unique_lock lock(mutex_);
    // The flag, not the signal, ends the wait, so a Wake that comes before the worker gets here is
    // not lost, and a notification from Show does not end the wait early.
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return woken_; });
    woken_ = false;
    std::vector<int> clicked;
    // Swapping empties the list under the lock, so each click is handed out once.
    clicked.swap(clicked_);
    return clicked;
  }
  void Wake() override {
    std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
  }
  // A click also counts as a wake-up, otherwise it would lie unread until the timeout.
  void Click(int id) {
    std::lock_guard lock(mutex_);
    clicked_.push_back(id);
    woken_ = true;
    changed_.notify_all();
  }
  // Waits (a few seconds at most) until `count` notifications were shown.
  std::vector<LocalNotification> AwaitShown(size_t count) {
    std::unique_lock lock(mutex_);
    // On a timeout the shorter list is returned, and the caller's comparison fails instead of the
    // test hanging.
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return shown_.size() >= count; });
    return shown_;
  }
  std::vector<LocalNotification> Shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }

 private:
  std::mutex mutex_;
  // Shared by the worker in Wait and the test in AwaitShown, which is why the signals use
  // notify_all: notify_one could pick the waiter whose condition has not changed.
  std::condition_variable changed_;
  bool woken_ = false;
  std::vector<LocalNotification> shown_;
  std::vector<int> clicked_;
};

constexpr int64_t kStart = 1'750'000'000;

// Times are in Unix seconds. The repeat is an interval in seconds, 86400 for a daily one, and 0
// means the notification fires once.
LocalNotification At(int id, int64_t fireAt, int64_t repeat = 0) {
  return {id, "Solitaire", "text " + std::to_string(id), fireAt, repeat, 1, {}};
}

// What a service needs around it. The service holds plain pointers to prefs and clock, so it has
// to be declared after the Desktop and thus be destroyed first.
struct Desktop {
  Desktop() { MainThreadQueue::Clear(); }
  ~Desktop() { MainThreadQueue::Clear(); }
  // Writes a schedule as an earlier run would have left it, so it must be called before the
  // service is initialized.
  void Store(const std::vector<LocalNotification>& entries) {
    NotificationSchedule schedule;
    for (const LocalNotification& n : entries) schedule.Put(n);
    prefs.SetString(DesktopLocalNotifications::kScheduleKey, schedule.ToJson());
  }
  std::unique_ptr<DesktopLocalNotifications> Make(bool withPresenter = true) {
    return std::make_unique<DesktopLocalNotifications>(&prefs, &clock, [this, withPresenter](std::string& error) {
      std::unique_ptr<NotificationPresenter> made;
      if (withPresenter) {
        made = std::make_unique<FakePresenter>();
        // Only a view of the presenter, whose ownership goes out with the return value. It is null
        // until the factory has run and must not be used once the owner is gone.
        presenter = static_cast<FakePresenter*>(made.get());
      } else {
        error = "no session bus";
      }
      return made;
    });
  }

  LogCapture log;
  MemoryPreferenceStore prefs;
  SteppedClock clock{kStart};
  FakePresenter* presenter = nullptr;
};

std::vector<int> Ids(const std::vector<LocalNotification>& list) {
  std::vector<int> ids;
  for (const LocalNotification& n : list) ids.push_back(n.id);
  return ids;
}

TEST(DesktopLocalNotifications, WhatFellDueWhileTheGameWasClosedIsDroppedNotShownLate) {
  Desktop desktop;
  // Against kStart the first is 10 seconds late and goes, and the second is still to come. The
  // daily one was last due 50 seconds ago, so its next time is kStart - 50 + 86400. Both late ones
  // count towards the 2 in the log line.
  desktop.Store({At(86400, kStart - 10), At(259200, kStart + 100), At(1, kStart - 86400 * 3 - 50, 86400)});
  auto service = desktop.Make();
  ASSERT_TRUE(service->Initialize());
  const std::vector<LocalNotification> left = service->Scheduled();
  // Ordered by id, not by time or by insertion: 259200 was stored first and is due sooner.
  EXPECT_EQ(Ids(left), (std::vector<int>{1, 259200}));
  EXPECT_EQ(left[0].fireAt, kStart + 86400 - 50) << "the daily one moves to its next time";
  EXPECT_EQ(Ids(DesktopLocalNotifications::LoadStored(&desktop.prefs).Entries()), (std::vector<int>{1, 259200}));
  EXPECT_TRUE(desktop.log.Contains("2 fell due while the game was closed"));
  EXPECT_TRUE(desktop.presenter->Shown().empty());
}

TEST(DesktopLocalNotifications, OneDueWhileTheGameRunsIsShownOffTheMainThreadAndHandedBack) {
  Desktop desktop;
  auto service = desktop.Make();
  ASSERT_TRUE(service->Initialize());
  std::vector<int> received;
  std::vector<int> clicked;
  service->SetHandlers([&](const std::vector<LocalNotification>& shown) { received = Ids(shown); },
                       [&](const LocalNotification& n) { clicked.push_back(n.id); });
  service->Schedule(At(10, kStart + 30));
  service->Schedule(At(86400, kStart + 86400));
  // The clock moves before the wake-up. The other way round, the worker could look at the old
  // time, find nothing due and go back to waiting.
  desktop.clock.Advance(30);
  desktop.presenter->Wake();
  const std::vector<LocalNotification> shown = desktop.presenter->AwaitShown(1);
  ASSERT_EQ(Ids(shown), (std::vector<int>{10}));
  EXPECT_EQ(shown[0].text, "text 10");
  // The hand-over reaches the main thread at its next drain.
  for (int i = 0; i < 100 && received.empty(); ++i) {
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(received, (std::vector<int>{10}));
  EXPECT_EQ(Ids(DesktopLocalNotifications::LoadStored(&desktop.prefs).Entries()), (std::vector<int>{86400}));

  // Number 10 has already left the stored schedule, so the service has to remember what it showed
  // to be able to name it in the click handler.
  desktop.presenter->Click(10);
  for (int i = 0; i < 100 && clicked.empty(); ++i) {
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(clicked, (std::vector<int>{10}));
}

TEST(DesktopLocalNotifications, SwitchedOffItShowsNothingAndTheSwitchIsKept) {
  Desktop desktop;
  {
    auto service = desktop.Make();
    ASSERT_TRUE(service->Initialize());
    service->SetEnabled(false);
    service->Schedule(At(10, kStart + 1));
    desktop.clock.Advance(1);
    desktop.presenter->Wake();
    // The worker takes the entry off on its own thread, so the test waits for that before it
    // checks that nothing was shown.
    for (int i = 0; i < 100 && service->Scheduled().size() == 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(service->Scheduled().empty()) << "taken off when due";
    EXPECT_TRUE(desktop.presenter->Shown().empty());
  }
  // A second service on the same preferences, as after a restart, which must read the switch back.
  auto again = desktop.Make();
  ASSERT_TRUE(again->Initialize());
  EXPECT_FALSE(again->Enabled());
}

TEST(DesktopLocalNotifications, WithoutASessionBusItSaysSoOnceAndStaysOff) {
  Desktop desktop;
  desktop.Store({At(86400, kStart + 100)});
  // The factory returns no presenter and only an error text, which has to turn up in the single
  // warning.
  auto service = desktop.Make(false);
  EXPECT_FALSE(service->Initialize());
  EXPECT_EQ(desktop.log.Texts(LogChannel::Warning).size(), 1u);
  EXPECT_TRUE(desktop.log.Contains(LogChannel::Warning, "no session bus"));
  // Neither call may touch the stored schedule while the service is off: 10 is not added and 86400
  // is not removed.
  service->Schedule(At(10, kStart + 1));
  service->CancelAll();
  EXPECT_EQ(Ids(DesktopLocalNotifications::LoadStored(&desktop.prefs).Entries()), (std::vector<int>{86400}))
      << "what a later run could show is kept";
  EXPECT_FALSE(service->Enabled());
}

TEST(DesktopLocalNotifications, AnUnreadableStoredScheduleStartsEmpty) {
  Desktop desktop;
  // JSON cut off in the middle. It costs the stored entries and a warning, but the service still
  // starts.
  desktop.prefs.SetString(DesktopLocalNotifications::kScheduleKey, "[{\"id\":");
  auto service = desktop.Make();
  ASSERT_TRUE(service->Initialize());
  EXPECT_TRUE(service->Scheduled().empty());
  EXPECT_TRUE(desktop.log.Contains(LogChannel::Warning, "stored schedule is unreadable"));
}

}  // namespace
}  // namespace engine
