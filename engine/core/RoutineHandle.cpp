/*
 * Controls a started routine through a weak record, so once the record is gone the queries read
 * false and the other calls do nothing. Pause and Resume rewrite the record's wait target, while
 * Stop goes through the scheduler.
 */
#include "engine/core/RoutineHandle.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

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

// The target is rebuilt from the time left: a wait due at 12 and paused at 10 keeps 2, so resuming
// at 50 makes it due at 52.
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
