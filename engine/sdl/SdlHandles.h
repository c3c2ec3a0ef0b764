#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

// Owning holders for SDL's handles (and SDL_ttf's fonts): each frees its object with the matching SDL call when it
// goes, so an early return or a replaced handle never leaks one. A null handle frees nothing.
template <class T, void (*Free)(T*)>
struct SdlFree {
  void operator()(T* handle) const {
    if (handle) Free(handle);
  }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlFree<SDL_Window, SDL_DestroyWindow>>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree<SDL_Renderer, SDL_DestroyRenderer>>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlFree<SDL_Texture, SDL_DestroyTexture>>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree<SDL_Surface, SDL_FreeSurface>>;
using FontHandle = std::unique_ptr<TTF_Font, SdlFree<TTF_Font, TTF_CloseFont>>;

}  // namespace engine
