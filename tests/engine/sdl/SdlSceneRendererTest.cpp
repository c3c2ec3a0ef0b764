/*
 * Drives an engine whose scene is one square sprite, painted by software into a 200x200 surface,
 * and counts the frames really drawn. A test sets `side`, marks the engine dirty and runs frames;
 * the draw callback reads `side` afresh, so changing it between frames acts as a size animation.
 * The counts then show whether an extra settling frame follows once the changes stop.
 */
#include "engine/sdl/SdlSceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The scene renderer over a software target: a sprite grows for a few frames as a pop-in does.
class SdlSceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    dir_ = fs::temp_directory_path() / ("sdl_scene_renderer_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "T");
    std::ofstream(dir_ / "T/red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    library_ = std::make_unique<SpriteLibrary>(dir_.string());
    fonts_ = std::make_unique<FontLibrary>();
    shaper_ = std::make_unique<TextShaper>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, *library_, *shaper_);
    auto scene = std::make_unique<SdlSceneRenderer>(*renderer_, [this](Engine&, DrawList& list) {
      DrawCommand c;
      c.sprite.sprite = "T/red";
      // Keeps the sprite centred on (100, 100): a side of 20 gives the rectangle 90, 90, 20, 20.
      // The rest size stays 100 whatever the side is.
      c.sprite.dest = {100 - side / 2, 100 - side / 2, side, side};
      c.sprite.restWidth = c.sprite.restHeight = 100;
      list.commands.push_back(c);
    });
    // Taken before the move, because the engine owns the scene renderer from then on; the pointer
    // is for use before TearDown replaces the renderer.
    scene_ = scene.get();
    engine_.SetRenderer(std::move(scene));
  }
  void TearDown() override {
    // Teardown runs against the order of construction, since the scene renderer refers to
    // `renderer_`, which refers to the shaper, which refers to the fonts. The fonts must go before
    // TTF_Quit, and the SDL renderer before the surface it paints into.
    engine_.SetRenderer(nullptr);
    renderer_.reset();
    shaper_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
    fs::remove_all(dir_);
  }

  float side = 20;
  fs::path dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SpriteLibrary> library_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<SdlRenderer> renderer_;
  Engine engine_;
  SdlSceneRenderer* scene_ = nullptr;
};

TEST_F(SdlSceneRendererTest, AfterASizeAnimationOneMoreFrameDrawsItSharpThenTheSceneRests) {
  for (float s : {20.0f, 40.0f, 60.0f, 80.0f}) {
    side = s;
    engine_.MarkDirty();
    engine_.RunFrame(1.0f / 60);
  }
  const long animated = scene_->frameDraws();
  EXPECT_EQ(animated, 4);
  // Nothing changes any more: one frame settles the sprite at 80 px, then nothing is drawn.
  for (int i = 0; i < 5; ++i) engine_.RunFrame(1.0f / 60);
  EXPECT_EQ(scene_->frameDraws(), animated + 1);
  EXPECT_FALSE(renderer_->NeedsSettle());
  // The key carries the pixel size, so this entry shows the sprite was cached at the 80 px it
  // stopped at, not at its rest size of 100.
  EXPECT_TRUE(renderer_->spriteCache().Contains("T/red@80x80"));
}

TEST_F(SdlSceneRendererTest, ASceneThatNeverAnimatedNeedsNoSettlingFrame) {
  side = 100;
  engine_.MarkDirty();
  engine_.RunFrame(1.0f / 60);
  for (int i = 0; i < 5; ++i) engine_.RunFrame(1.0f / 60);
  // Six frames run, but only the first was marked dirty.
  EXPECT_EQ(scene_->frameDraws(), 1);
}

}  // namespace
}  // namespace engine
