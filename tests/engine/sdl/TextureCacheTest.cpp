/*
 * Checks which textures a cache with a byte budget keeps and which it frees. Insert and Find both
 * mark an entry as used, BeginFrame starts a new frame and SetTime moves the clock; what is
 * dropped follows from those marks. Room is made during Insert, while the two DropUnused calls
 * clear old entries on request.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Textures of a software renderer, so the cache's frees are real and ASan sees any double free.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  // Caches are local to the test bodies, so they free their textures before this runs, while the
  // renderer still exists.
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  // The tests pass a byte count of their own to Insert, so the budgets below do not depend on the
  // real size of these 4x4 textures.
  SDL_Texture* Make() { return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4); }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(TextureCacheTest, DropsLeastRecentlyUsedBeyondBudget) {
  TextureCache cache(300);
  cache.Insert("a", Make(), 100);
  cache.BeginFrame();
  cache.Insert("b", Make(), 100);
  cache.BeginFrame();
  cache.Insert("c", Make(), 100);
  cache.BeginFrame();
  ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent; "b" the oldest
  cache.BeginFrame();
  // Three entries fill the budget of 300 exactly; the fourth would make 400, so one must go.
  cache.Insert("d", Make(), 100);
  EXPECT_EQ(cache.Find("b"), nullptr);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_NE(cache.Find("c"), nullptr);
  EXPECT_NE(cache.Find("d"), nullptr);
  EXPECT_EQ(cache.bytes(), 300u);
}

TEST_F(TextureCacheTest, KeepsEverythingDrawnThisFrameEvenOverBudget) {
  LogCapture log;
  TextureCache cache(150);
  cache.Insert("a", Make(), 100);
  cache.Insert("b", Make(), 100);
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_NE(cache.Find("b"), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "over the cache budget"));
  cache.BeginFrame();
  cache.Find("b");
  // Finding "b" ties it to the new frame. With "c" the total would be 210, above 150, so "a" goes
  // and 100 + 10 remain.
  cache.Insert("c", Make(), 10);
  EXPECT_EQ(cache.Find("a"), nullptr) << "an entry from an earlier frame gives way";
  EXPECT_EQ(cache.bytes(), 110u);
}

TEST_F(TextureCacheTest, ReplacingAKeyFreesTheOldTextureAndItsBytes) {
  TextureCache cache(1000);
  cache.Insert("a", Make(), 100);
  SDL_Texture* second = Make();
  cache.Insert("a", second, 40);
  EXPECT_EQ(cache.Find("a"), second);
  EXPECT_EQ(cache.bytes(), 40u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureCacheTest, DropUnusedSinceFreesOnlyStaleEntries) {
  TextureCache cache(1000);
  cache.Insert("old", Make(), 100);
  for (int i = 0; i < 3; ++i) cache.BeginFrame();
  cache.Insert("new", Make(), 100);
  // The limit of 3 falls after the frame "old" was last used in, but not after that of "new".
  cache.DropUnusedSince(3);
  EXPECT_EQ(cache.Find("old"), nullptr);
  EXPECT_NE(cache.Find("new"), nullptr);
  EXPECT_EQ(cache.bytes(), 100u);
}

TEST_F(TextureCacheTest, DropUnusedForFreesWhatWasNotDrawnForThatLongButNeverThisFramesTextures) {
  TextureCache cache(1000);
  cache.SetTime(0);
  cache.Insert("closed", Make(), 100);
  cache.Insert("onScreen", Make(), 30);
  cache.BeginFrame();
  cache.SetTime(1.5);
  cache.Insert("recent", Make(), 20);
  cache.BeginFrame();
  cache.SetTime(2);
  ASSERT_NE(cache.Find("onScreen"), nullptr);
  // At time 2 "closed" has been idle for 2 seconds, "recent" for 0.5 and "onScreen" for none. The
  // result is the number of bytes freed.
  EXPECT_EQ(cache.DropUnusedFor(1), 100u) << "only the closed one is a second old";
  // The same frame a long idle spell later: what it drew stays, however old.
  cache.SetTime(60);
  // "recent" is now 58.5 seconds old and goes. "onScreen" is 58 seconds old, but no BeginFrame has
  // run since it was found.
  EXPECT_EQ(cache.DropUnusedFor(1), 20u);
  EXPECT_EQ(cache.Find("closed"), nullptr);
  EXPECT_EQ(cache.Find("recent"), nullptr);
  EXPECT_NE(cache.Find("onScreen"), nullptr);
  EXPECT_EQ(cache.bytes(), 30u);
}

}  // namespace
}  // namespace engine
