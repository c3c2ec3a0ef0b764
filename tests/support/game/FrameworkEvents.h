#pragma once

#include <string>
#include <vector>

#include "game/foundation/GameAnalytics.h"

namespace game_testing {

// Linked as the analytics sink while it lives: keeps the names of the framework's events
// (those without a value, such as "Notification:NtfOn") in the order they were sent.
struct FrameworkEvents : GameAnalytics {
  FrameworkEvents() { GameAnalytics::Set(this); }
  ~FrameworkEvents() override { GameAnalytics::Set(nullptr); }
  void SendEvent(const std::string& name, const std::string& value) override {}
  void SendFrameworkEvent(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

}  // namespace game_testing
