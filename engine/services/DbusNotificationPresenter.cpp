/*
 * Sends reminders to the desktop's notification server over sd-bus and collects the clicks on
 * them. Connect tests the bus and subscribes to the click signal; Show sends a notification and
 * records our id under the server's. When Wait processes the bus, the signal handler looks that id
 * up and queues the click, which Wait then returns. The bus and both containers have no lock, so
 * Show and Wait belong on one thread, while Wake only writes to the event descriptor and may come
 * from another.
 */
#include "engine/services/DbusNotificationPresenter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The action a click on the notification's body invokes.
constexpr const char* kDefaultAction = "default";
// Let the server decide how long it stays.
constexpr int32_t kServerTimeout = -1;

// Prefers the message that came over the bus. Codes are accepted with either sign, since sd-bus
// returns negative errno values.
std::string ErrorText(int code, const sd_bus_error* error) {
  if (error && sd_bus_error_is_set(error) && error->message) return error->message;
  return std::strerror(code < 0 ? -code : code);
}

// Uses the monotonic clock because sd_bus_get_timeout gives its deadline as an absolute time on
// it.
uint64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

}  // namespace

struct DbusActionSignal {
  static int Handle(sd_bus_message* message, void* self, sd_bus_error*) {
    uint32_t serverId = 0;
    const char* action = nullptr;
    if (sd_bus_message_read(message, "us", &serverId, &action) >= 0) {
      static_cast<DbusNotificationPresenter*>(self)->NoteAction(serverId, action);
    }
    // A signal that cannot be read is ignored, and zero lets sd-bus carry on with other handlers.
    return 0;
  }
};

std::unique_ptr<DbusNotificationPresenter> DbusNotificationPresenter::Connect(std::string appName, std::string& error) {
  sd_bus* bus = nullptr;
  int r = sd_bus_open_user(&bus);
  if (r < 0) {
    error = "no session bus: " + ErrorText(r, nullptr);
    return nullptr;
  }
  // Opening is lazy: ask the bus itself so that a dead address shows now, not at the first reminder.
  sd_bus_error callError = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
                         &callError, &reply, "");
  if (r < 0) {
    error = "the session bus does not answer: " + ErrorText(r, &callError);
    sd_bus_error_free(&callError);
    sd_bus_unref(bus);
    return nullptr;
  }
  sd_bus_message_unref(reply);
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd < 0) {
    error = std::string("no event descriptor: ") + std::strerror(errno);
    sd_bus_unref(bus);
    return nullptr;
  }
  std::unique_ptr<DbusNotificationPresenter> presenter(new DbusNotificationPresenter(bus, wakeFd, std::move(appName)));
  // sd-bus keeps the presenter's address for the handler, so the object must exist first. A
  // failure here costs only the clicks; notifications can still be shown.
  r = sd_bus_match_signal(bus, &presenter->actionSlot_, nullptr, kPath, kInterface, "ActionInvoked",
                          &DbusActionSignal::Handle, presenter.get());
  if (r < 0) Log::Warning("Notifications: clicks will not be heard (" + ErrorText(r, nullptr) + ")");
  return presenter;
}

DbusNotificationPresenter::DbusNotificationPresenter(sd_bus* bus, int wakeFd, std::string appName)
    : bus_(bus), wakeFd_(wakeFd), appName_(std::move(appName)) {}

DbusNotificationPresenter::~DbusNotificationPresenter() {
  // The slot goes first, as its handler points at this object.
  sd_bus_slot_unref(actionSlot_);
  sd_bus_flush_close_unref(bus_);
  ::close(wakeFd_);
}

// Waits for the reply, which carries the id that a click will name. The arguments follow the
// signature by position: replaces_id 0 asks for a new notification, the count 2 precedes the
// action's key and label, and 0 means no hints.
bool DbusNotificationPresenter::Show(const LocalNotification& notification) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  int r = sd_bus_call_method(bus_, kService, kPath, kInterface, "Notify", &error, &reply, "susssasa{sv}i",
                             appName_.c_str(), uint32_t{0}, "", notification.title.c_str(), notification.text.c_str(),
                             2, kDefaultAction, "Open", 0, kServerTimeout);
  if (r < 0) {
    // Only the first failure is logged; later ones show in the return value alone.
    if (!warned_) {
      warned_ = true;
      Log::Warning("Notifications: the desktop did not show a reminder (" + ErrorText(r, &error) + ")");
    }
    sd_bus_error_free(&error);
    return false;
  }
  uint32_t serverId = 0;
  // Without a readable id the notification still counts as shown, but a click on it will match
  // nothing.
  if (sd_bus_message_read(reply, "u", &serverId) >= 0) shown_[serverId] = notification.id;
  sd_bus_message_unref(reply);
  return true;
}

void DbusNotificationPresenter::NoteAction(uint32_t serverId, const char* action) {
  auto it = shown_.find(serverId);
  if (it != shown_.end() && action && std::strcmp(action, kDefaultAction) == 0) clicked_.push_back(it->second);
}

// Drains the bus before polling, because signals read while Show waited for its reply are already
// off the socket and poll would not report them.
std::vector<int> DbusNotificationPresenter::Wait(int timeoutMs) {
  // What is already read from the bus first, then wait for the bus or a wake-up.
  while (sd_bus_process(bus_, nullptr) > 0) {
  }
  int waitMs = timeoutMs;
  uint64_t busDeadline = 0;
  if (sd_bus_get_timeout(bus_, &busDeadline) >= 0 && busDeadline != std::numeric_limits<uint64_t>::max()) {
    const uint64_t now = MonotonicMicroseconds();
    // A deadline 250000 microseconds ahead shortens a wait of 1000 ms to 250; one already past
    // gives 0.
    const int busMs = busDeadline <= now ? 0 : static_cast<int>((busDeadline - now) / 1000);
    if (busMs < waitMs) waitMs = busMs;
  }
  pollfd fds[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0}, {wakeFd_, POLLIN, 0}};
  if (::poll(fds, 2, waitMs) > 0 && (fds[1].revents & POLLIN)) {
    eventfd_t ignored = 0;
    // Resets the counter; otherwise each later poll would return at once. A Wake sent before the
    // poll stays in the counter and is not lost.
    eventfd_read(wakeFd_, &ignored);
  }
  while (sd_bus_process(bus_, nullptr) > 0) {
  }
  std::vector<int> clicked;
  clicked.swap(clicked_);
  return clicked;
}

void DbusNotificationPresenter::Wake() { eventfd_write(wakeFd_, 1); }

}  // namespace engine
