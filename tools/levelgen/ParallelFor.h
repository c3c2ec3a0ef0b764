#pragma once
// Runs fn(index, worker) for every index in [0, count) on `jobs` threads; each worker takes the
// next unclaimed index, so results stored by index come out the same for any thread count.
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace levelgen {

template <class F>
void ParallelFor(size_t count, int jobs, F&& fn) {
  std::atomic<size_t> next{0};
  auto work = [&](int worker) {
    for (size_t i = next++; i < count; i = next++) fn(i, worker);
  };
  if (jobs <= 1) {
    work(0);
    return;
  }
  std::vector<std::thread> threads;
  for (int w = 0; w < jobs; ++w) threads.emplace_back(work, w);
  for (std::thread& t : threads) t.join();
}

// Default worker count: the machine's threads, at most 8.
inline int DefaultJobs() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : (n > 8 ? 8 : static_cast<int>(n));
}

}  // namespace levelgen
