#pragma once

#include <memory>

namespace engine {

struct RoutineRecord;

// Weak control of a started routine. A default handle controls nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record_(std::move(record)) {}

  // Whether the routine has neither finished nor been stopped (a paused one is running).
  bool IsRunning() const;
  bool IsPaused() const;
  // A paused routine is not resumed; time it waits for is frozen until Resume.
  void Pause();
  void Resume();
  // Ends the routine; its frame is destroyed (at once, or when it next suspends if it is the
  // caller).
  void Stop();

 private:
  std::weak_ptr<RoutineRecord> record_;
};

}  // namespace engine
