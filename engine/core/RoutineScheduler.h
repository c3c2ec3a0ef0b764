#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Owns every started routine of one engine and resumes each in the frame phase its wait
// belongs to. Routines started or finished while a phase runs are picked up or removed after
// it; a frame is destroyed only while it is suspended.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  // Destroys every remaining coroutine frame.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine to its first suspension and keeps it if it has not ended.
  RoutineHandle Start(Component* owner, Routine routine);
  void StopAll(const Component* owner);
  void StopAll();

  // Phase entry points, called by the engine's frame.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Routines started and not yet ended (paused ones included).
  size_t RunningCount() const;
  // Real seconds until the first routine is due: 0 when one resumes on the next frame (a frame,
  // end-of-frame, fixed-step or predicate wait), infinity when none waits for anything but
  // another routine. Game-time waits count at the current time scale; frozen game time never
  // brings them due. Paused routines wait for nothing.
  double SecondsUntilDue() const;

  // Ends one routine (RoutineHandle::Stop).
  static void Stop(RoutineRecord& record);

 private:
  bool Due(const RoutineRecord& record, RoutineWait phase) const;
  void ResumeWaiting(RoutineWait phase);
  void Resume(const std::shared_ptr<RoutineRecord>& record);
  void Compact();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineRecord>> records_;
  int passDepth_ = 0;
};

}  // namespace engine
