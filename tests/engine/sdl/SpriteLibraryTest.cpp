#include "engine/sdl/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SpriteLibrary, ReadsTheSizeAnSvgDeclares) {
  struct Case {
    const char* svg;
    bool ok;
    int w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="180">)", true, 120, 180},
      {R"(<svg width='64px' height='32px' viewBox="0 0 8 4">)", true, 64, 32},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 720 1280">)", true, 720, 1280},
      {R"(<svg viewBox="0,0,30.4,20.6">)", true, 30, 21},
      {R"(<svg width="100%" height="100%" viewBox="0 0 50 70">)", true, 50, 70},  // percentages fall back
      {R"(<svg stroke-width="3" viewBox="0 0 10 20">)", true, 10, 20},            // not a "width" attribute
      {R"(<svg>)", false, 0, 0},
      {R"(<rect width="3" height="4"/>)", false, 0, 0},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(SpriteLibrary::SvgNaturalSize(c.svg, w, h), c.ok) << c.svg;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.svg;
      EXPECT_EQ(h, c.h) << c.svg;
    }
  }
}

}  // namespace
}  // namespace engine
