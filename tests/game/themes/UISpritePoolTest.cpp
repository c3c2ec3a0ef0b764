/*
 * Checks how the sprite pool finds rank and map pictures by name in its two lists, and what a miss
 * gives back. Several tests replace the lists with made-up entries, so the expected paths don't
 * depend on the asset folder. Where they do, LoadSomeImage or a first lookup runs beforehand. The
 * pool is reached through Instance(), and each test that uses it builds its Harness first.
 */
#include "game/themes/UISpritePool.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;
using engine::SpriteAsset;
using engine::testing::Harness;

TEST(UISpritePool, TwoDigitNumbers) {
  struct Case {
    int index;
    const char* text;
  };
  for (const Case c : {Case{1, "01"}, Case{5, "05"}, Case{9, "09"}, Case{10, "10"}, Case{12, "12"}, Case{0, "00"}})
    EXPECT_EQ(UISpritePool::TwoDigits(c.index), c.text);
}

TEST(UISpritePool, LaterSpriteOfTheSameNameWins) {
  Harness harness;
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();
  pool->cardSpriteList = {{"g_card_letter_a_small_3", "first/a3"},
                          {"g_card_letter_b_small_3", "first/b3"},
                          {"g_card_letter_a_small_3", "second/a3"}};
  pool->mapList = {{"m1", "Map/one"}, {"m2", "Map/two"}, {"m1", "Map/three"}};
  // Style 1 asks for the a name, which the list holds twice; the later entry, second/a3, must win
  // over first/a3.
  EXPECT_EQ(pool->GetRankImageByRank(3, 1)->path, "second/a3");
  EXPECT_EQ(pool->GetRankImageByRank(3, 2)->path, "first/b3");
  EXPECT_EQ(pool->GetMapName("m1")->path, "Map/three");
  EXPECT_EQ(pool->GetMapName("m2")->path, "Map/two");
}

TEST(UISpritePool, FirstLookupListsTheFolderWhenThePreloadHasNotRun) {
  Harness harness;
  const std::string previous = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  UISpritePool* pool = UISpritePool::Instance();
  EXPECT_TRUE(pool->cardSpriteList.empty());
  ASSERT_TRUE(pool->GetRankImageByRank(1, 1).has_value());
  // 13 ranks in two styles make 26 pictures.
  EXPECT_EQ(pool->cardSpriteList.size(), 26u);
  // A list filled by hand is taken as it is.
  pool->cardSpriteList = {{"g_card_letter_a_small_1", "custom/a1"}};
  EXPECT_EQ(pool->GetRankImageByRank(1, 1)->path, "custom/a1");
  // The list isn't empty, so the folder is not listed again and rank 2 stays missing.
  EXPECT_FALSE(pool->GetRankImageByRank(2, 1).has_value());
  engine::Resources::SetAssetsRoot(previous);
}

TEST(UISpritePool, MissingMapPictureIsLogged) {
  Harness harness;
  UISpritePool* pool = UISpritePool::Instance();
  pool->LoadSomeImage();
  pool->mapList = {{"m1", "Map/one"}};
  EXPECT_FALSE(pool->GetMapName("m9").has_value());
  // The spelling is that of the logged message, so it has to match letter for letter.
  EXPECT_TRUE(harness.log().Contains("worng map name m9"));
}

TEST(UISpritePool, UnknownTemplateGivesNone) {
  Harness harness;
  engine::Resources::ClearTemplates();
  EXPECT_EQ(UISpritePool::Instance()->LoadPrefabs(&harness.root(), "Nothing"), nullptr);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Error, "Prefabs/Theme/Nothing"));
}

}  // namespace
