#pragma once

#include <SDL.h>

#include <cstdio>
#include <ctime>

namespace engine {

// For the start-up benchmark: with SOLITAIRE_FIRST_FRAME_FILE=<file>, writes the wall-clock time
// (ns since the epoch) at which the first frame reached the display. Header-only, so that the
// bare reference window marks its frame the same way without linking the engine.
inline void MarkFirstFrame() {
  const char* file = SDL_getenv("SOLITAIRE_FIRST_FRAME_FILE");
  if (!file || !*file) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (FILE* out = std::fopen(file, "w")) {
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(out);
  }
}

}  // namespace engine
