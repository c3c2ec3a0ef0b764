#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sd_bus;

// A private session bus (its own dbus-daemon) with a small desktop notification server of
// ours on it, which records every notification it is asked to show.
class NotificationServer {
 public:
  struct Shown {
    std::string appName;
    std::string summary;
    std::string body;
  };

  // Whether dbus-daemon can be run here at all.
  static bool DaemonAvailable();

  NotificationServer();
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  // Empty when the bus or the server could not start (error says why).
  const std::string& address() const { return address_; }
  const std::string& error() const { return error_; }
  std::vector<Shown> Received() const;

 private:
  void Serve();
  friend struct NotificationServerMethods;
  void Record(Shown shown);

  std::string address_;
  std::string error_;
  int daemonPid_ = 0;
  sd_bus* bus_ = nullptr;
  bool stopping_ = false;
  bool started_ = false;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<Shown> received_;
  uint32_t nextId_ = 1;
  std::thread thread_;
};
