#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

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
  RoutineRecord* record = nullptr;       // the started routine this frame belongs to
  std::coroutine_handle<> continuation;  // the awaiting parent, for a nested routine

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

}  // namespace engine

// The waits and the handle are part of writing and starting a routine.
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineRecord.h"
#include "engine/core/Waits.h"
