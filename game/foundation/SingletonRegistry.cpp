/*
 * Keeps a process-wide list of reset callbacks behind a mutex and runs them in the order they were
 * registered.
 */
#include "game/foundation/SingletonRegistry.h"

#include <mutex>
#include <vector>

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::function<void()>> resets;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void SingletonRegistry::Register(std::function<void()> reset) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.resets.push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
  Registry& registry = TheRegistry();
  // The callbacks run from a copy with the mutex released, since one that registers another
  // callback would otherwise deadlock.
  std::vector<std::function<void()>> resets;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    resets = registry.resets;
  }
  for (const auto& reset : resets) reset();
}
