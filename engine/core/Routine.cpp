#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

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

namespace {

RoutineRecord* RecordOf(Routine::Handle h) {
  RoutineRecord* record = h.promise().record;
  if (!record) {
    Log::Error("A routine awaited a wait without being started by StartRoutine");
    return nullptr;
  }
  record->current = h;
  return record;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::Seconds;
    r->until = r->time->timeAsDouble + seconds;
    r->frame = r->time->frameCount;
  }
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::RealSeconds;
    r->until = r->time->realtimeAsDouble + seconds;
    r->frame = r->time->frameCount;
  }
}

void NextFrame::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::NextFrame;
    r->frame = r->time->frameCount;
  }
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::EndOfFrame;
    r->frame = r->time->frameCount;
  }
}

void FixedStep::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::FixedStep;
    r->fixedStep = r->time->fixedStepCount;
  }
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::Until;
    r->predicate = predicate;
    r->frame = r->time->frameCount;
  }
}

void WaitWhile::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::Until;
    auto pred = predicate;
    r->predicate = [pred] { return !pred(); };
    r->frame = r->time->frameCount;
  }
}

bool RoutineHandle::IsRunning() const {
  auto record = record_.lock();
  return record && !record->finished;
}

bool RoutineHandle::IsPaused() const {
  auto record = record_.lock();
  return record && !record->finished && record->paused;
}

void RoutineHandle::Pause() {
  auto record = record_.lock();
  if (!record || record->finished || record->paused) return;
  record->paused = true;
  if (record->wait == RoutineWait::Seconds)
    record->pausedRemaining = record->until - record->time->timeAsDouble;
  else if (record->wait == RoutineWait::RealSeconds)
    record->pausedRemaining = record->until - record->time->realtimeAsDouble;
}

void RoutineHandle::Resume() {
  auto record = record_.lock();
  if (!record || record->finished || !record->paused) return;
  record->paused = false;
  if (record->wait == RoutineWait::Seconds)
    record->until = record->time->timeAsDouble + record->pausedRemaining;
  else if (record->wait == RoutineWait::RealSeconds)
    record->until = record->time->realtimeAsDouble + record->pausedRemaining;
}

void RoutineHandle::Stop() {
  if (auto record = record_.lock()) RoutineScheduler::Stop(*record);
}

}  // namespace engine
