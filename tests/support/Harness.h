#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRenderer.h"
#include "engine/core/Log.h"
#include "engine/services/FakeClock.h"
#include "engine/services/GameAnalyticsService.h"
#include "engine/services/MemoryLocalNotifications.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/SeededRandom.h"
#include "engine/services/Services.h"

namespace engine::testing {

// A headless scene for flow tests: an Engine with a HeadlessRenderer made current, in-memory
// services installed, the log captured, and time advanced by hand at a fixed 1/60 s per
// frame. Everything global it touched is put back when it ends.
class Harness {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  struct Options {
    DateTime now{2024, 6, 15, 10, 0, 0, 0};  // the clock service's "now"
    uint64_t seed = 12345;                   // the random service's seed
  };

  Harness() : Harness(Options{}) {}
  explicit Harness(const Options& options);
  // Destroys the scene (OnDisable / OnDestroy run), runs the teardown steps, then restores
  // the previous engine, services and log state.
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  Node& root() { return engine_->root(); }
  const Time& time() const { return engine_->time(); }
  HeadlessRenderer& renderer() { return *renderer_; }
  MemoryPreferenceStore& prefs() { return prefs_; }
  FakeClock& clock() { return clock_; }
  SeededRandom& random() { return random_; }
  MemoryLocalNotifications& notifications() { return notifications_; }
  MemoryGameAnalytics& gameAnalytics() { return gameAnalytics_; }
  LogCapture& log() { return *log_; }

  void SetNow(const DateTime& now) { clock_.Set(now); }
  void Seed(uint64_t seed) { random_.Seed(seed); }

  // One frame of 1/60 s.
  void RunFrame() { engine_->RunFrame(kFrameTime); }
  void RunFrames(int count);
  // As many 1/60 s frames as cover the given seconds (1 s is 60 frames).
  void RunSeconds(float seconds);
  // Runs frames until the predicate holds (checked after each frame) or maxFrames ran;
  // returns whether it held.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 600);

  // A node by path from the top level ("Canvas/UIGame/Top"), or null.
  Node* Find(std::string_view path) const { return engine_->Find(path); }

  // The back key (Escape / Android back) as the input layer reports it.
  void PressBack() { engine_->NotifyBackKey(); }
  // The app going to the background (true) or coming back (false).
  void SetApplicationPaused(bool paused) { engine_->NotifyApplicationPause(paused); }

  // A step run when the harness ends, after the scene is gone and before the globals are put
  // back (game tests reset their singletons here: destruction marks them as quitting).
  void AddTeardown(std::function<void()> step) { teardown_.push_back(std::move(step)); }

 private:
  std::unique_ptr<LogCapture> log_;
  MemoryPreferenceStore prefs_;
  FakeClock clock_;
  SeededRandom random_;
  MemoryLocalNotifications notifications_;
  MemoryGameAnalytics gameAnalytics_;
  Services previousServices_;
  Engine* previousEngine_ = nullptr;
  HeadlessRenderer* renderer_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::vector<std::function<void()>> teardown_;
};

}  // namespace engine::testing
