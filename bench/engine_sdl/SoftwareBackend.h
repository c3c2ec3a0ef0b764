#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/sdl/TextShaper.h"

namespace bench {

// The SDL backend's renderer on an offscreen surface through SDL's software renderer (no
// display needed), with the backend's own font and sprite libraries over the shipped assets.
struct SoftwareBackend {
  SoftwareBackend(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(surface)) {
    TTF_Init();
    fonts = std::make_unique<engine::FontLibrary>();
    shaper = std::make_unique<engine::TextShaper>(*fonts);
    renderer = std::make_unique<engine::SdlRenderer>(sdl, sprites, *shaper);
  }
  ~SoftwareBackend() {
    renderer.reset();
    shaper.reset();
    fonts.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    TTF_Quit();
  }
  SoftwareBackend(const SoftwareBackend&) = delete;
  SoftwareBackend& operator=(const SoftwareBackend&) = delete;

  SDL_Surface* surface;
  SDL_Renderer* sdl;
  engine::SpriteLibrary sprites{SOLITAIRE_ASSETS_DIR};
  std::unique_ptr<engine::FontLibrary> fonts;
  std::unique_ptr<engine::TextShaper> shaper;
  std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace bench
