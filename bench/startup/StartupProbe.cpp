// One first launch on the headless backend, exec to table: builds the game scene, runs the
// loading sequence, prints the frames it took and the process's memory, exits. Timed from
// outside by startup_time.sh.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "tests/support/game/GameBoot.h"

namespace {

long StatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return 0;
}

}  // namespace

int main() {
  long frames = 0;
  bool done = false;
  {
    game_testing::GameBoot boot;
    done = boot.BootToTable();
    frames = boot.harness.time().frameCount;
    std::printf("table after %ld frames; peak RSS %ld kB; RssAnon %ld kB\n", frames, StatusKb("VmHWM"),
                StatusKb("RssAnon"));
  }
  return done ? 0 : 1;
}
