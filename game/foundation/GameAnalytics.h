#pragma once

#include <string>

// Where the table's analytics events go. The analytics manager implements it when it
// arrives; until one is linked the events are dropped.
class GameAnalytics {
 public:
  virtual ~GameAnalytics() = default;
  // One named event with one value.
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;

  // The linked sink, or null.
  static GameAnalytics* Get() { return current_; }
  // Links a sink (null unlinks); the caller keeps it alive while linked.
  static void Set(GameAnalytics* sink) { current_ = sink; }
  // Sends through the linked sink, if any.
  static void Send(const std::string& name, const std::string& value) {
    if (current_) current_->SendEvent(name, value);
  }

 private:
  static inline GameAnalytics* current_ = nullptr;
};
