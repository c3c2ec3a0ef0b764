/*
 * Records what a routine waits for at the moment it suspends. Each await_suspend finds the
 * routine's record through the coroutine promise, stores the handle in it, then sets the kind of
 * wait and the data that kind needs. Nothing here resumes a routine.
 */
#include "engine/core/Waits.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineRecord.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// On null the caller records nothing, and the routine stays suspended because await_suspend
// returns void.
RoutineRecord* RecordOf(Routine::Handle h) {
  RoutineRecord* record = h.promise().record;
  if (!record) {
    Log::Error("A routine awaited a wait without being started by StartRoutine");
    return nullptr;
  }
  record->current = h;
  return record;
}

// A wait of NaN or negative seconds would never (or always) end; it counts as zero.
double SafeSeconds(float seconds) {
  // Infinity fails this test as well, so it also becomes a wait of zero.
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Warning("Routine wait of " + std::to_string(seconds) + " s; waiting 0 s instead");
  return 0;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::Seconds;
    // At game time 10, a wait of 2.5 s ends at 12.5. For 0 s the end is already reached, so only
    // the frame number below tells that the wait began in this frame.
    r->until = r->time->timeAsDouble + SafeSeconds(seconds);
    r->frame = r->time->frameCount;
  }
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
  if (RoutineRecord* r = RecordOf(h)) {
    r->wait = RoutineWait::RealSeconds;
    r->until = r->time->realtimeAsDouble + SafeSeconds(seconds);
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
    // Counted in fixed steps, not frames.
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
    // Stored as an inverted Until, so no separate kind is needed. An empty predicate does not get
    // here, since await_ready is then true.
    r->predicate = [pred] { return !pred(); };
    r->frame = r->time->frameCount;
  }
}

}  // namespace engine
