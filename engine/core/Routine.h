#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Time;
class RoutineScheduler;
struct RoutineRecord;

// A routine: a C++20 coroutine owned by a component and resumed by the engine's frame.
// Write it as a member returning Routine and start it with Component::StartRoutine; inside,
// co_await WaitSeconds{s}, NextFrame{}, EndOfFrame{}, FixedStep{}, WaitUntil{pred} or another
// Routine (which runs to its end before the caller continues).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it inside the caller; the caller continues after it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }
  ChildAwaiter operator co_await() & noexcept { return {handle_}; }

 private:
  Handle handle_;
};

struct Routine::promise_type {
  RoutineRecord* record = nullptr;         // the started routine this frame belongs to
  std::coroutine_handle<> continuation;    // the awaiting parent, for a nested routine

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };

// Book-keeping of one started routine; owned by the scheduler, observed by RoutineHandle.
struct RoutineRecord {
  Routine root;                              // owns the outermost coroutine frame
  Routine::Handle current;                   // innermost suspended frame, resumed next
  Component* owner = nullptr;                // null for engine-owned routines
  std::shared_ptr<ObjectLife> ownerLife;
  const Time* time = nullptr;
  RoutineWait wait = RoutineWait::None;
  double until = 0;                          // Seconds / RealSeconds target
  double pausedRemaining = 0;
  long frame = 0;                            // frame the wait began in
  long fixedStep = 0;                        // fixed step count when the wait began
  std::function<bool()> predicate;           // Until
  bool paused = false;
  bool running = false;                      // inside resume(); its frame must not be destroyed now
  bool finished = false;                     // ran to its end, was stopped, or threw
};

// Resumes on the first frame-phase where game time has reached now + seconds (never in the
// frame it was awaited in).
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Like WaitSeconds on unscaled real time: runs while timeScale is 0.
struct WaitSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in this frame's end-of-frame phase (after LateUpdate, before render).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Continues at once when the predicate already holds; otherwise checks it once per frame
// after Update and resumes on the first frame it holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits while the predicate holds (the inverse of WaitUntil).
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || !predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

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
