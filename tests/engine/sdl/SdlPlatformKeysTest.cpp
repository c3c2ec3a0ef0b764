/*
 * Checks SdlPlatform::MapKey against a table of SDL keycodes and the engine keys they should
 * become, including keys that map to Unknown.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/SdlPlatform.h"

namespace engine {
namespace {

TEST(SdlPlatformKeys, MapsTheKeysTheGameUses) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Back},
      {SDLK_F11, Key::F11},
      {SDLK_F1, Key::F1},
      {SDLK_z, Key::Z},
      {SDLK_h, Key::H},
      {SDLK_a, Key::A},
      {SDLK_0, Key::Num0},
      {SDLK_9, Key::Num9},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_SPACE, Key::Space},
      {SDLK_LEFT, Key::Left},
      {SDLK_DOWN, Key::Down},
      {SDLK_F13, Key::Unknown},
      {SDLK_CAPSLOCK, Key::Unknown},
  };
  // Streams SDL's own key name into the failure, since the loop shares one assertion among the
  // rows.
  for (const auto& c : cases) EXPECT_EQ(SdlPlatform::MapKey(int(c.sdl)), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace
}  // namespace engine
