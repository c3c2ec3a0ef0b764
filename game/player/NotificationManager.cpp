/*
 * Schedules the come-back reminders on the platform's notification service and forwards what the
 * service reports to the log and analytics. Init connects the service, and a successful start
 * leads through StartSetUp to the SetLocalNotification routine, which waits for the configuration
 * and picks one-time or repeating reminders. Both kinds, and the single notifications asked for by
 * other callers, end in ScheduleAt. The ready_ flag guards this path: until Init has succeeded,
 * scheduling and cancelling do nothing. Switching notifications on or off stops a waiting set-up
 * and clears the schedule before a new set-up may start.
 */
#include "game/player/NotificationManager.h"

#include <charconv>
#include <climits>

#include "engine/core/Waits.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/foundation/GameAnalytics.h"
#include "game/foundation/QBLog.h"

namespace {

std::string Flag(bool on) { return on ? "True" : "False"; }

// The comma-separated entries of a list, as written.
std::vector<std::string> Entries(const std::string& list) {
  // An empty list still yields one empty entry, and "24," yields "24" and an empty one. Callers
  // therefore have to cope with entries that hold no number.
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    entries.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return entries;
    start = comma + 1;
  }
}

// A whole number with optional surrounding blanks, as hour lists are written by hand.
std::optional<int> ParseInt(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over by hand. The
  // whole text must be used up: " +24 " gives 24, while "24h" stops before the end and gives
  // nothing.
  if (*begin == '+') ++begin;
  int value = 0;
  auto [ptr, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void SendEvent(const std::string& name) { GameAnalytics::Send(name); }

}  // namespace

void NotificationManager::Init(NotificationSettingCallback checkNtfSetting) {
  ntfSetting = std::move(checkNtfSetting);
  service_ = engine::Services::Current().notifications;
  // The handlers hold this Ref instead of a bare pointer and test it on each call, because the
  // service may outlive the manager.
  engine::Ref<NotificationManager> self(this);
  if (service_) {
    service_->SetHandlers(
        [self](const std::vector<engine::LocalNotification>& received) {
          if (NotificationManager* manager = self.Get()) manager->OnNotificationsReceived(received);
        },
        [self](const engine::LocalNotification& clicked) {
          if (NotificationManager* manager = self.Get()) manager->OnNotificationClicked(clicked);
        });
  }
  // Comes after SetHandlers, so anything the service reports while it starts already finds its
  // handlers.
  ready_ = service_ && service_->Initialize();
  LogNtfState();
  if (!ready_) {
    SendEvent("Notification:InitFailed");
    QBLog::IntegrationLog("Init...NotificationManager Failed!");
    return;
  }
  service_->SetBadge(0);
  if (IsNtfOn()) StartSetUp();
}

void NotificationManager::OnDestroy() {
  // Tests service_ and not ready_, since Init sets the handlers even when Initialize then fails.
  if (service_) service_->SetHandlers(nullptr, nullptr);
}

bool NotificationManager::IsNtfOn() const { return !ntfSetting || ntfSetting().on; }

void NotificationManager::LogNtfState() {
  const bool on = IsNtfOn();
  QBLog::Debug("NotificationManager init IsNtfOn : " + Flag(on));
  SendEvent(std::string("Notification:") + (on ? "NtfOn" : "NtfOff"));
}

void NotificationManager::SetNotificationsEnabled(bool enabled) {
  QBLog::Debug("NotificationManager SetNotificationsEnabled : " + Flag(enabled));
  // Reads the switch through the callback, not from the argument, so the new choice must be stored
  // before this call. It runs ahead of the ready_ test, so a flip is reported even without a
  // working service.
  LogNtfState();
  if (!ready_) return;
  service_->SetEnabled(enabled);
  setUp_.Stop();  // a set-up still waiting for the configuration must not schedule after this
  service_->CancelAll();
  if (enabled) StartSetUp();
}

bool NotificationManager::IsNotificationsEnabled() const { return ready_ && service_->Enabled(); }

void NotificationManager::CancelAllNotifications() {
  if (ready_) service_->CancelAll();
}

std::string NotificationManager::GetNofictionText() {
  std::string text = ntfSetting ? ntfSetting().nofictionText : std::string();
  if (text.empty() && !nofictionText.empty()) {
    engine::Random* random = engine::Services::Current().random;
    const int count = static_cast<int>(nofictionText.size());
    // The result is used as an index, so this relies on Range leaving out its upper end. Without a
    // random source the first text is taken.
    text = nofictionText[random ? random->Range(0, count) : 0];
  }
  QBLog::Debug("GetNofictionText:" + text);
  return text;
}

int64_t NotificationManager::Now() const {
  const engine::Clock* clock = engine::Services::Current().clock;
  return clock ? clock->Now().UnixSeconds() : 0;
}

void NotificationManager::ScheduleAt(int id, const std::string& text, int64_t fireAt, int64_t repeatSeconds,
                                     const UserData& userData) {
  // Uses service_ unchecked, so callers must have tested ready_ first. A repeatSeconds of 0 marks
  // a notification that fires once.
  engine::LocalNotification notification;
  notification.id = id;
  notification.title = productName;
  notification.text = text;
  notification.fireAt = fireAt;
  notification.repeatSeconds = repeatSeconds;
  notification.badge = 1;
  notification.userData = userData;
  service_->Schedule(notification);
}

void NotificationManager::SetOneTimeNotification(const std::string& timeSpan, const UserData& userData) {
  QBLog::Debug("NotificationManager SetOneTimeNotification");
  if (!ready_) return;
  for (const std::string& entry : Entries(timeSpan.empty() ? notificationStr : timeSpan)) {
    const std::optional<int> hours = ParseInt(entry);
    // The delay is also the identifier, so it must be a positive int.
    if (!hours || *hours <= 0 || *hours > INT_MAX / kSecondsPerHour) {
      QBLog::Debug("SetOneTimeNotification skips \"" + entry + "\"");
      continue;
    }
    // An entry of 24 gives 86400, both the delay and the identifier, so the same hour count always
    // maps to the same identifier. The test above admits at most 596523 hours, which keeps the
    // product within an int.
    const int seconds = *hours * kSecondsPerHour;
    QBLog::Debug("SetOneTimeNotification : " + std::to_string(seconds));
    ScheduleAt(seconds, GetNofictionText(), Now() + seconds, 0, userData);
  }
}

void NotificationManager::SetRepeatNotification(const std::string& timeSpan, const UserData& userData) {
  QBLog::Debug("NotificationManager SetRepeatNotification");
  if (!ready_) return;
  if (timeSpan.empty()) {
    ScheduleAt(kRepeatId, GetNofictionText(), Now() + kSecondsPerDay, kSecondsPerDay, userData);
    return;
  }
  QBLog::Debug("NotificationManager SetRepeatNotification timeSpan: " + timeSpan);
  const engine::Clock* clock = engine::Services::Current().clock;
  engine::DateTime today = clock ? clock->Now() : engine::DateTime{};
  // Only the date is kept from the clock along with the hour, which each entry below replaces, so
  // reminders fall on the full hour.
  today.minute = today.second = today.millisecond = 0;
  int previous = 0;
  for (const std::string& entry : Entries(timeSpan)) {
    // Unreadable and negative entries both become 18, and 24 or more becomes 0: "abc" gives 18,
    // "-3" gives 18, "24" gives 0.
    int hour = ParseInt(entry).value_or(kDefaultRepeatHour);
    if (hour < 0) hour = kDefaultRepeatHour;
    if (hour >= 24) hour = 0;
    if (hour != previous) {
      engine::DateTime at = today;
      at.hour = hour;
      char text[32];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00:00", at.year, at.month, at.day, at.hour);
      QBLog::Debug(std::string("SetRepeatNotification:") + text);
      // The added day puts the first firing on tomorrow even when the hour is still ahead: at
      // 10:15 an entry of 18 first fires tomorrow at 18:00.
      ScheduleAt(kRepeatId, GetNofictionText(), at.UnixSeconds() + kSecondsPerDay, kSecondsPerDay, userData);
    }
    previous = hour;
  }
}

void NotificationManager::SetOneNotification(int id, const std::string& text, int hour) {
  if (!ready_ || !IsNtfOn()) return;
  // The hour is widened before the multiplication, so a large count does not overflow an int.
  // Unlike the reminder methods, this one checks the player's switch itself.
  ScheduleAt(id, text, Now() + static_cast<int64_t>(hour) * kSecondsPerHour, 0, {});
}

void NotificationManager::CancelOneNotification(int id) {
  if (ready_) service_->Cancel(id);
}

void NotificationManager::StartSetUp() {
  // Stopping the earlier routine first keeps a second one from polling and scheduling beside it.
  setUp_.Stop();
  setUp_ = StartRoutine(SetLocalNotification());
}

engine::Routine NotificationManager::SetLocalNotification() {
  std::optional<NotificationConfig> config = configSource ? configSource() : NotificationConfig{};
  // Polls every 0.1 seconds with no time limit until the source delivers. With no source the
  // default configuration has exe 1 and an empty timespan, so the six hour counts of
  // kDefaultSchedule are used.
  while (!config) {
    co_await engine::WaitSeconds{kConfigPollSeconds};
    config = configSource ? configSource() : NotificationConfig{};
  }
  if (config->exe == 0) co_return;
  UserData userData;
  if (!config->img.empty()) {
    userData["image_url"] = config->img;
    QBLog::Debug("SetLocalNotification image url: " + config->img);
  }
  if (!config->open.empty()) {
    userData["open_url"] = config->open;
    QBLog::Debug("SetLocalNotification open url: " + config->open);
  }
  // Values other than 0, 1 and 2 schedule nothing but still reach the Ready log line; 0 has
  // already left above without it.
  if (config->exe == 2) {
    SetRepeatNotification(config->timespan, userData);
  } else if (config->exe == 1) {
    SetOneTimeNotification(config->timespan, userData);
  }
  QBLog::IntegrationLog("Init...NotificationManager Ready");
}

void NotificationManager::OnNotificationClicked(const engine::LocalNotification& notification) {
  SendEvent("Notification:OnNotificationClicked");
  QBLog::Debug("NotificationManager " + notification.text + " clicked");
}

void NotificationManager::OnNotificationsReceived(const std::vector<engine::LocalNotification>& notifications) {
  QBLog::Debug("NotificationManager OnNotificationsReceived");
  // Sent once per delivery, however many notifications it carries; the loop below only logs them.
  SendEvent("Notification:OnNotificationsReceived");
  for (const engine::LocalNotification& notification : notifications) {
    QBLog::Debug("NotificationManager " + notification.text + " received/triggered");
  }
}
