#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/GameAnalyticsService.h"

namespace game_testing {

// The game's events as the game-analytics service received them: each custom event
// "name:value" split back into its name and value (the framework's events are left out).
inline std::vector<std::pair<std::string, std::string>> GameEvents(const engine::MemoryGameAnalytics& service) {
  std::vector<std::pair<std::string, std::string>> events;
  for (const engine::AnalyticsRecord& record : service.records) {
    const size_t colon = record.id.find(':');
    if (record.kind != "design" || colon == std::string::npos) continue;
    std::string name = record.id.substr(0, colon);
    if (name == "Notification" || name == "SdkError") continue;
    events.emplace_back(std::move(name), record.id.substr(colon + 1));
  }
  return events;
}

}  // namespace game_testing
