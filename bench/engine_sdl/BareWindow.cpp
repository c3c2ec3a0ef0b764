// The reference for start-up time: SDL opens a window, clears it, presents once and quits,
// with the renderer settings the game uses (software renderer drawing into the window surface,
// no framebuffer acceleration, so no OpenGL stack is loaded; SDL_RENDER_DRIVER overrides it as
// it does for the game). Writes the time of that first frame where the game writes its own.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/sdl/FirstFrameMark.h"

int main(int argc, char** argv) {
  int w = argc > 2 ? std::atoi(argv[1]) : 1080, h = argc > 2 ? std::atoi(argv[2]) : 1920;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  int index = -1;
  for (int i = 0; !(hint && *hint) && i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) index = i;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, index >= 0 ? SDL_RENDERER_SOFTWARE : 0);
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 20, 90, 160, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  engine::MarkFirstFrame();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
