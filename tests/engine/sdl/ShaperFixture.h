#pragma once

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdl/TextShaper.h"

namespace engine {

// A text shaper over the machine's fonts, with SDL_ttf up for the test's length.
class ShaperFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override {
    shaper_.reset();
    fonts_.reset();
    TTF_Quit();
  }
  std::unique_ptr<FontLibrary> fonts_ = std::make_unique<FontLibrary>();
  std::unique_ptr<TextShaper> shaper_ = std::make_unique<TextShaper>(*fonts_);
};

}  // namespace engine
