/*
 * Builds an isolated engine scene and steps it by hand. The constructor swaps in its own services
 * and engine and keeps the previous ones, and the destructor puts them back after the scene and
 * teardown steps are done.
 */
#include "tests/support/Harness.h"

#include <cmath>

#include "engine/core/MainThreadQueue.h"

namespace engine::testing {

Harness::Harness(const Options& options)
    : log_(std::make_unique<LogCapture>()), clock_(options.now), random_(options.seed) {
  Services services;
  services.prefs = &prefs_;
  services.clock = &clock_;
  services.random = &random_;
  services.notifications = &notifications_;
  services.gameAnalytics = &gameAnalytics_;
  previousServices_ = Services::Install(services);
  // Work posted by an earlier test's threads must not leak into this scene.
  MainThreadQueue::Clear();
  auto renderer = std::make_unique<HeadlessRenderer>();
  renderer_ = renderer.get();
  engine_ = std::make_unique<Engine>(std::move(renderer));
  previousEngine_ = Engine::SetCurrent(engine_.get());
  // If the engine is already current at this point, restoring it later would leave a dangling
  // pointer, so null is kept instead.
  if (previousEngine_ == engine_.get()) previousEngine_ = nullptr;
}

Harness::~Harness() {
  engine_.reset();
  for (auto& step : teardown_) step();
  Engine::SetCurrent(previousEngine_);
  MainThreadQueue::Clear();
  Services::Install(previousServices_);
  log_.reset();
}

void Harness::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void Harness::RunSeconds(float seconds) {
  // Written as a negation so that NaN is rejected along with zero and negatives.
  if (!(seconds > 0)) return;
  // The small slack keeps 1.0 s from becoming 61 frames through float rounding.
  int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3));
  RunFrames(frames);
}

// The predicate is first tested after one frame, so a condition that already holds still costs a
// frame.
bool Harness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrame();
    if (predicate()) return true;
  }
  return false;
}

}  // namespace engine::testing
