#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/levelgen/Solver.h"

// Runs solver checks of table positions on one worker thread, so the main thread never waits for
// one. Checks come in generations: a new position starts a new one, which cancels the running
// check and drops the queued ones, and a report reaches its listener (on the main thread) only
// while its generation is still the current one.
class WinnabilityWatch {
 public:
  // The budget of one check of the table's position.
  static constexpr double CheckSeconds = 1.0;
  static constexpr size_t TableBytes = size_t{16} << 20;
  // Lines the search follows at most (each level of a line holds its moves, about 32 KiB).
  static constexpr int MaxDepth = 250;
  // How much the worker gives way to other threads (a nice value, where the platform has them).
  static constexpr int WorkerNice = 10;

  struct Job {
    levelgen::Position position;
    bool drawThree = false;
    double seconds = CheckSeconds;
    int tag = 0;  // the asker's name for the check, handed back with its report
  };
  struct Report {
    uint64_t generation = 0;
    int tag = 0;
    levelgen::SolveResult result;
  };
  using Listener = std::function<void(const Report&)>;
  // Hands work to the main thread; the engine's main-thread queue unless a test gives its own.
  using Deliver = std::function<void(std::function<void()>)>;

  explicit WinnabilityWatch(Listener listener, Deliver deliver = {});
  // Cancels the running check and waits for the worker to end (within one budget check).
  ~WinnabilityWatch();
  WinnabilityWatch(const WinnabilityWatch&) = delete;
  WinnabilityWatch& operator=(const WinnabilityWatch&) = delete;

  // The solver's budget and limits for a check (without its cancel flag).
  static levelgen::SolverOptions OptionsFor(const Job& job);

  // A new generation with these checks, run in order; returns its number.
  uint64_t Restart(std::vector<Job> jobs);
  // More checks for `generation`; nothing when it is no longer the current one.
  void Add(uint64_t generation, std::vector<Job> jobs);
  // A new, empty generation: whatever runs is cancelled and nothing more reports.
  void Cancel() { Restart({}); }
  uint64_t Generation() const { return generation_; }
  // Whether a check is queued or running.
  bool Busy() const;

 private:
  struct Shared;
  void Work();

  std::shared_ptr<Shared> shared_;
  uint64_t generation_ = 0;  // main thread's view; the worker reads the shared one
  std::thread worker_;
};
