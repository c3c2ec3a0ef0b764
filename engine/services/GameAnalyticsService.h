#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event as the game-analytics service keeps it. `kind` says what it is ("design" for a
// custom event, "progression", "business", "dimension"); `id` is the event's identifier.
struct AnalyticsRecord {
  std::string kind;
  std::string id;
  std::optional<double> value;
  // Further named texts of the kind (a progression's status, a purchase's currency, ...).
  std::vector<std::pair<std::string, std::string>> fields;

  bool operator==(const AnalyticsRecord&) const = default;
};

// The game-analytics service's client. Record never blocks the caller; what was recorded is
// kept (or sent) in the order it was recorded. Main thread.
class GameAnalyticsService {
 public:
  virtual ~GameAnalyticsService() = default;

  virtual void Record(const AnalyticsRecord& record) = 0;
  // Makes sure everything recorded so far is kept (the game pauses or ends).
  virtual void Flush() = 0;
};

// Keeps the records in memory, for tests.
class MemoryGameAnalytics : public GameAnalyticsService {
 public:
  void Record(const AnalyticsRecord& record) override { records.push_back(record); }
  void Flush() override { ++flushes; }

  std::vector<AnalyticsRecord> records;
  int flushes = 0;
};

}  // namespace engine
