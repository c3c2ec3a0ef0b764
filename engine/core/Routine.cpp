/*
 * Passes control between nested coroutine frames without going back through the scheduler.
 * Awaiting a child makes it the record's current frame and runs it; its final suspend makes the
 * parent current again and resumes it. Both steps work on the RoutineRecord that the chain shares.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineRecord* record = parent.promise().record;
  child.promise().record = record;
  child.promise().continuation = parent;
  if (record) {
    record->current = child;
    record->wait = RoutineWait::None;
  }
  return child;  // run the child now; it hands control back when it ends
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  RoutineRecord* record = promise.record;
  // A child that was stopped while running, or ended by an exception, finds finished set: its
  // parent stays suspended and control returns to the caller of resume().
  if (promise.continuation && !(record && record->finished)) {
    if (record) record->current = Handle::from_address(promise.continuation.address());
    return promise.continuation;
  }
  if (record) record->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine ended by an exception: " + what);
  if (record) record->finished = true;  // the callers above it must not continue either
}

}  // namespace engine
