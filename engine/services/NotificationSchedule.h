#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// The notifications waiting to be shown, one per identifier, and their stored form.
class NotificationSchedule {
 public:
  // Adds the notification, replacing one with the same identifier.
  void Put(const LocalNotification& notification);
  // False when nothing had that identifier.
  bool Remove(int id);
  void Clear() { entries_.clear(); }
  // In identifier order.
  const std::vector<LocalNotification>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  // Takes what is due at `now`: a one-time notification leaves the schedule, a repeating one
  // moves on to its first time after `now` (occurrences in between are skipped, not caught up).
  std::vector<LocalNotification> TakeDue(int64_t now);
  // The earliest time anything is due.
  std::optional<int64_t> NextDue() const;

  // A JSON array of the entries.
  std::string ToJson() const;
  // Nothing (with the reason) when the text is not a stored schedule; entries that are not
  // notifications are skipped and counted in `skipped`.
  static std::optional<NotificationSchedule> FromJson(std::string_view text, std::string& reason, int& skipped);

 private:
  std::vector<LocalNotification> entries_;
};

}  // namespace engine
