#pragma once

#include <string>
#include <vector>

// Where the game's analytics events go, for code below the analytics manager (which links
// itself once it is ready). The analytics services come up a little after the first start-up
// checks report, so events sent while no sink is linked wait (the first kMaxWaiting of them)
// and go to the next sink linked. Main thread only.
class GameAnalytics {
 public:
  static constexpr size_t kMaxWaiting = 64;

  virtual ~GameAnalytics() = default;
  // One named event with one value.
  virtual void SendEvent(const std::string& name, const std::string& value) = 0;
  // One of the framework's named events without a value ("Notification:NtfOn").
  virtual void SendFrameworkEvent(const std::string& name) {}
  // A click on a house campaign ("AD_RECOMMEND_ICON" ...) with the promoted app's identifier.
  virtual void SendRecommendEvent(const std::string& name, const std::string& packageName) {
    SendEvent(name, packageName);
  }

  // The linked sink, or null.
  static GameAnalytics* Get() { return current_; }
  // Links a sink (null unlinks) and hands it the events that waited; the caller keeps it
  // alive while linked.
  static void Set(GameAnalytics* sink);
  // Sends through the linked sink, or keeps the event until one is linked.
  static void Send(const std::string& name, const std::string& value);
  static void Send(const std::string& name);
  static void SendRecommend(const std::string& name, const std::string& packageName);

 private:
  struct Waiting {
    std::string name;
    std::string value;
    bool hasValue;
    bool recommend = false;
  };
  static void Deliver(GameAnalytics& sink, const Waiting& event);

  static inline GameAnalytics* current_ = nullptr;
  static inline std::vector<Waiting> waiting_;
};
