// Building the whole game scene and running the loading sequence to the table, headless, with
// in-memory preferences (a first launch) and the shipped assets.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "tests/support/game/GameBoot.h"

namespace {

// A field of /proc/self/status in kB ("VmHWM", "RssAnon"); 0 when unreadable.
long StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

void BM_BootToTable(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    auto boot = std::make_unique<game_testing::GameBoot>();
    if (!boot->BootToTable()) state.SkipWithError("the loading view never hid");
    frames = boot->harness.time().frameCount;
    state.PauseTiming();  // tearing the scene down is not start-up
    boot.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["peak_rss_MiB"] = static_cast<double>(StatusKb("VmHWM")) / 1024.0;
}
BENCHMARK(BM_BootToTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Only the scene build: template registration, root controller, layers, screens, loading view.
void BM_BuildScene(benchmark::State& state) {
  for (auto _ : state) {
    auto boot = std::make_unique<game_testing::GameBoot>();
    boot->Boot();
    state.PauseTiming();
    boot.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
