/*
 * Passes work from any thread to the main thread through one locked vector. Post appends and calls
 * the wake-up callback; Drain swaps the whole vector out and runs it. State is process-wide and
 * shared by the static calls.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {
namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  std::function<void()> wakeUp;
};

QueueState& State() {
  static QueueState* state = new QueueState();  // never destroyed: threads may post during exit
  return *state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  QueueState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.items.push_back(std::move(work));
  // Runs under the lock, so the callback must not call back into the queue.
  if (state.wakeUp) state.wakeUp();
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
  QueueState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.wakeUp = std::move(wakeUp);
}

size_t MainThreadQueue::Drain() {
  QueueState& state = State();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    batch.swap(state.items);
  }
  // Run outside the lock: work may post more (it waits for the next frame).
  for (auto& work : batch) work();
  return batch.size();
}

size_t MainThreadQueue::Pending() {
  QueueState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.items.size();
}

void MainThreadQueue::Clear() {
  QueueState& state = State();
  // Destroyed after the lock is released, since destructors of captured objects may post.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    dropped.swap(state.items);
  }
}

}  // namespace engine
