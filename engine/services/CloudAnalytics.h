#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The cloud analytics platform's client. It must pass its dependency check before it is used;
// a platform without one (the desktop) answers that it is unavailable.
class CloudAnalytics {
 public:
  using Parameter = std::pair<std::string, std::variant<std::string, double>>;
  // available, and the platform's status text when it is not.
  using DependencyAnswer = std::function<void(bool available, const std::string& status)>;

  virtual ~CloudAnalytics() = default;

  // Checks (and where it can, fixes) what the platform needs; answers on the main thread.
  virtual void CheckDependencies(DependencyAnswer answer) = 0;
  // One named event with its parameters, in order.
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

// The desktop's answer: there is no cloud platform here, so the check fails and nothing is logged.
class UnavailableCloudAnalytics : public CloudAnalytics {
 public:
  void CheckDependencies(DependencyAnswer answer) override {
    if (answer) answer(false, "Unavailable: no cloud analytics platform on this system");
  }
  void LogEvent(const std::string&, const std::vector<Parameter>&) override {}
};

// A platform for tests: answers the check as told and keeps what was logged.
class FakeCloudAnalytics : public CloudAnalytics {
 public:
  struct Event {
    std::string name;
    std::vector<Parameter> parameters;
    bool operator==(const Event&) const = default;
  };

  explicit FakeCloudAnalytics(bool available = true) : available(available) {}
  void CheckDependencies(DependencyAnswer answer) override {
    if (answer) answer(available, available ? "Available" : "Unavailable");
  }
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
    events.push_back({name, parameters});
  }

  bool available;
  std::vector<Event> events;
};

}  // namespace engine
