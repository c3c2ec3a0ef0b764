// The reference for start-up time: SDL opens a window, clears it, presents once and quits.
// Same renderer choice as the game (software unless SDL_RENDER_DRIVER says otherwise).
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int w = argc > 2 ? std::atoi(argv[1]) : 1080, h = argc > 2 ? std::atoi(argv[2]) : 1920;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  int index = -1;
  for (int i = 0; !(hint && *hint) && i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) index = i;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, 0);
  SDL_SetRenderDrawColor(renderer, 20, 90, 160, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
