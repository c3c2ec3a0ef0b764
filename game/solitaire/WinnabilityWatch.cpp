#include "game/solitaire/WinnabilityWatch.h"

#include <atomic>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/MainThreadQueue.h"

// What the worker and the main thread share. Reports hold it too, so a report still queued for
// the main thread when the watch is gone finds it closed instead of a dangling listener.
struct WinnabilityWatch::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<uint64_t, Job>> queue;
  uint64_t generation = 0;
  bool running = false;
  bool quit = false;
  std::atomic<bool> cancel{false};
  // Main thread only.
  bool closed = false;
  Listener listener;
  Deliver deliver;
};

WinnabilityWatch::WinnabilityWatch(Listener listener, Deliver deliver) : shared_(std::make_shared<Shared>()) {
  shared_->listener = std::move(listener);
  shared_->deliver = deliver
                         ? std::move(deliver)
                         : Deliver{[](std::function<void()> work) { engine::MainThreadQueue::Post(std::move(work)); }};
  worker_ = std::thread([this] { Work(); });
}

WinnabilityWatch::~WinnabilityWatch() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->queue.clear();
    shared_->cancel = true;
  }
  shared_->wake.notify_all();
  worker_.join();
  shared_->closed = true;
}

uint64_t WinnabilityWatch::Restart(std::vector<Job> jobs) {
  {
    std::lock_guard lock(shared_->mutex);
    generation_ = ++shared_->generation;
    shared_->queue.clear();
    shared_->cancel = true;
    for (Job& job : jobs) shared_->queue.emplace_back(generation_, std::move(job));
  }
  shared_->wake.notify_all();
  return generation_;
}

void WinnabilityWatch::Add(uint64_t generation, std::vector<Job> jobs) {
  {
    std::lock_guard lock(shared_->mutex);
    if (generation != shared_->generation) return;
    for (Job& job : jobs) shared_->queue.emplace_back(generation, std::move(job));
  }
  shared_->wake.notify_all();
}

bool WinnabilityWatch::Busy() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running || !shared_->queue.empty();
}

levelgen::SolverOptions WinnabilityWatch::OptionsFor(const Job& job) {
  levelgen::SolverOptions options;
  options.draw = job.drawThree ? 3 : 1;
  options.seconds = job.seconds;
  options.memoryBytes = TableBytes;
  options.maxDepth = MaxDepth;
  return options;
}

void WinnabilityWatch::Work() {
#if defined(__linux__)
  // The checks give way to the main thread when the cores are busy: a frame never waits for one.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WorkerNice);
#endif
  Shared& s = *shared_;
  for (;;) {
    std::pair<uint64_t, Job> next;
    {
      std::unique_lock lock(s.mutex);
      s.running = false;
      s.wake.wait(lock, [&s] { return s.quit || !s.queue.empty(); });
      if (s.quit) return;
      next = std::move(s.queue.front());
      s.queue.pop_front();
      // Only a newer generation cancels; it clears the flag when it takes its first job.
      s.cancel = false;
      s.running = true;
    }
    levelgen::SolverOptions options = OptionsFor(next.second);
    options.cancel = &s.cancel;
    // A fresh solver per check: its table grows only as far as this position needs and is
    // given back when the check ends.
    Report report{next.first, next.second.tag, levelgen::Solver(options).Solve(next.second.position)};
    {
      std::lock_guard lock(s.mutex);
      if (report.generation != s.generation || s.quit) continue;
    }
    s.deliver([shared = shared_, report = std::move(report)] {
      // Checked again on the main thread: a newer position may have come while this waited.
      if (shared->closed || report.generation != shared->generation) return;
      if (shared->listener) shared->listener(report);
    });
  }
}
