/*
 * Keeps the waiting notifications in a vector sorted by identifier, with no identifier twice. Put
 * maintains that order, and loading goes through Put as well, so stored text in another order or
 * with repeats still gives a valid schedule. Due times play no part in the order, so TakeDue and
 * NextDue look at every entry.
 */
#include "engine/services/NotificationSchedule.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/services/UntrustedJson.h"

namespace engine {

void NotificationSchedule::Put(const LocalNotification& notification) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), notification.id,
                             [](const LocalNotification& entry, int id) { return entry.id < id; });
  if (at != entries_.end() && at->id == notification.id) {
    *at = notification;
  } else {
    entries_.insert(at, notification);
  }
}

bool NotificationSchedule::Remove(int id) {
  return std::erase_if(entries_, [id](const LocalNotification& entry) { return entry.id == id; }) > 0;
}

std::vector<LocalNotification> NotificationSchedule::TakeDue(int64_t now) {
  std::vector<LocalNotification> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->fireAt > now) {
      ++it;
      continue;
    }
    // Copied before fireAt moves on, so the caller sees the time this occurrence was due. The
    // result is in identifier order, not in order of time.
    due.push_back(*it);
    if (it->repeatSeconds > 0) {
      // Counts the occurrences up to now, including the one just taken. With fireAt 100, repeat 60
      // and now 250 it is 150 / 60 + 1 = 3, so the next time is 280; when now is exactly 100 it is
      // 1, giving 160.
      const int64_t missed = (now - it->fireAt) / it->repeatSeconds + 1;
      it->fireAt += missed * it->repeatSeconds;
      ++it;
    } else {
      it = entries_.erase(it);
    }
  }
  return due;
}

std::optional<int64_t> NotificationSchedule::NextDue() const {
  std::optional<int64_t> next;
  for (const LocalNotification& entry : entries_) {
    if (!next || entry.fireAt < *next) next = entry.fireAt;
  }
  return next;
}

std::string NotificationSchedule::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const LocalNotification& entry : entries_) {
    list.push_back({{"id", entry.id},
                    {"title", entry.title},
                    {"text", entry.text},
                    {"fireAt", entry.fireAt},
                    {"repeatSeconds", entry.repeatSeconds},
                    {"badge", entry.badge},
                    {"userData", entry.userData}});
  }
  // Invalid UTF-8 in a title or text is replaced, where the default handler would throw and the
  // schedule could not be stored.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// One stored entry, or nothing when a member is missing or of another type.
std::optional<LocalNotification> EntryFromJson(const nlohmann::json& item) {
  if (!item.is_object()) return std::nullopt;
  try {
    LocalNotification entry;
    entry.id = item.at("id").get<int>();
    entry.title = item.at("title").get<std::string>();
    entry.text = item.at("text").get<std::string>();
    entry.fireAt = item.at("fireAt").get<int64_t>();
    // From here on a missing member takes its default, but one of the wrong type still throws and
    // rejects the entry. A negative repeat becomes 0, meaning once.
    entry.repeatSeconds = std::max<int64_t>(0, item.value("repeatSeconds", int64_t{0}));
    entry.badge = item.value("badge", 0);
    entry.userData = item.value("userData", std::map<std::string, std::string>{});
    return entry;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<NotificationSchedule> NotificationSchedule::FromJson(std::string_view text, std::string& reason,
                                                                   int& skipped) {
  skipped = 0;
  std::optional<nlohmann::json> parsed = ParseUntrustedJson(text, reason);
  if (!parsed) return std::nullopt;
  if (!parsed->is_array()) {
    reason = "not a list";
    return std::nullopt;
  }
  NotificationSchedule schedule;
  for (const nlohmann::json& item : *parsed) {
    if (std::optional<LocalNotification> entry = EntryFromJson(item)) {
      // When two entries share an identifier the later one wins, and the earlier is not counted as
      // skipped.
      schedule.Put(*entry);
    } else {
      ++skipped;
    }
  }
  return schedule;
}

}  // namespace engine
