/*
 * Starts a dbus-daemon of its own and answers the desktop notification interface on it from a
 * background thread. The constructor launches the daemon, lets the thread connect and claim the
 * name, and returns once that has succeeded or failed. From then on the thread alone uses the bus
 * connection: Serve dispatches calls to the vtable handlers, and Notify passes its texts to
 * Record. The mutex guards the list that Received copies and the flag with which the destructor
 * ends the loop.
 */
#include "tests/app/reminders/NotificationServer.h"

#include <signal.h>
#include <systemd/sd-bus.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr uint64_t kWaitMicroseconds = 50000;

// The lines a command writes, without their line feeds.
std::vector<std::string> OutputLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  pclose(pipe);
  return lines;
}

}  // namespace

struct NotificationServerMethods {
  static int Notify(sd_bus_message* call, void* self, sd_bus_error*) {
    const char* app = nullptr;
    uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // Reads just the first five of the eight arguments the vtable declares; the actions, hints and
    // timeout after them stay unread. The strings belong to the message, so they are copied into
    // the record before the handler returns.
    int r = sd_bus_message_read(call, "susss", &app, &replaces, &icon, &summary, &body);
    if (r < 0) return r;
    auto* server = static_cast<NotificationServer*>(self);
    server->Record({app ? app : "", summary ? summary : "", body ? body : ""});
    // Each call gets a fresh identifier, from 1 upward, whatever it asked to replace. The counter
    // needs no lock because the handlers run on the serving thread alone.
    return sd_bus_reply_method_return(call, "u", server->nextId_++);
  }
  static int Capabilities(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "as", 2, "body", "actions");
  }
  static int Information(sd_bus_message* call, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "ssss", "test-notifications", "solitaire", "1", "1.2");
  }
  static int Close(sd_bus_message* call, void*, sd_bus_error*) { return sd_bus_reply_method_return(call, ""); }
};

namespace {

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", NotificationServerMethods::Notify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetCapabilities", "", "as", NotificationServerMethods::Capabilities, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", NotificationServerMethods::Information,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", NotificationServerMethods::Close, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

}  // namespace

bool NotificationServer::DaemonAvailable() { return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0; }

NotificationServer::NotificationServer() {
  // With --fork the started process exits once the daemon is in the background, so reading to the
  // end of the pipe does not block. The address comes on the first line and the process id on the
  // second.
  const std::vector<std::string> lines = OutputLines("dbus-daemon --session --fork --print-address=1 --print-pid=1");
  if (lines.size() < 2 || lines[0].empty()) {
    error_ = "dbus-daemon did not start";
    return;
  }
  daemonPid_ = std::atoi(lines[1].c_str());
  thread_ = std::thread([this, address = lines[0]] {
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
    // Talking to a bus daemon, unlike a direct peer, needs the opening Hello call, which this
    // setting makes sd-bus send.
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
    if (r >= 0) r = sd_bus_add_object_vtable(bus, nullptr, kPath, kName, kVtable, this);
    if (r >= 0) r = sd_bus_request_name(bus, kName, 0);
    {
      // The outcome and started_ change under one lock, so the waiting constructor sees either
      // nothing or the finished address or error.
      std::lock_guard lock(mutex_);
      started_ = true;
      if (r < 0) {
        error_ = std::string("the notification server could not start: ") + std::strerror(-r);
        sd_bus_unref(bus);
      } else {
        bus_ = bus;
        address_ = address;
      }
    }
    ready_.notify_all();
    if (r >= 0) Serve();
  });
  std::unique_lock lock(mutex_);
  // The predicate covers a thread that signals before this wait begins.
  ready_.wait(lock, [&] { return started_; });
}

NotificationServer::~NotificationServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The thread is joined before the daemon is killed, so Serve can flush and close its connection
  // while the bus still runs. There is no thread to join when the daemon did not start.
  if (thread_.joinable()) thread_.join();
  if (daemonPid_ > 0) kill(daemonPid_, SIGTERM);
}

void NotificationServer::Serve() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    const int r = sd_bus_process(bus_, nullptr);
    if (r > 0) continue;
    if (r < 0) break;
    // The wait ends after 50 ms even without traffic, which bounds how long the destructor waits
    // for stopping_ to be noticed.
    sd_bus_wait(bus_, kWaitMicroseconds);
  }
  sd_bus_flush_close_unref(bus_);
  bus_ = nullptr;
}

void NotificationServer::Record(Shown shown) {
  std::lock_guard lock(mutex_);
  received_.push_back(std::move(shown));
}

std::vector<NotificationServer::Shown> NotificationServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}
