// The decorative fish of the realistic fish backgrounds: never more than three crossing,
// waiting out of sight in between, and none on the other backgrounds.
#include "game/aquarium/BgFishManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "game/aquarium/FishTemplates.h"
#include "game/themes/ThemeTemplates.h"
#include "tests/game/aquarium/FishTankScene.h"

namespace {

using fish_test::FishTankScene;

// Runs the decorative fish of the realistic backgrounds through simulated time and looks at them
// once a second. The theme templates are registered before a background prefab is instantiated,
// and the manager is then found among the background's children. One test requires that the number
// of fish crossing reaches kSwimmers but never passes it; the other compares which backgrounds
// carry a manager with BackgroundHasFish.
TEST(BgFishManager, AtMostThreeCrossAndTheOthersWaitOutOfSight) {
  for (int number : {10, 11, 12}) {
    SCOPED_TRACE(number);
    FishTankScene scene;
    // A fixed seed for each background makes its run repeatable, so a failing second can be
    // reproduced.
    scene.harness.Seed(static_cast<uint64_t>(number));
    RegisterThemeTemplates();
    engine::Node* background =
        engine::Resources::Instantiate("Prefabs/Theme/Bg" + std::to_string(number), scene.canvas);
    ASSERT_NE(background, nullptr);
    scene.harness.RunFrame();
    BgFishManager* manager = background->GetComponentInChildren<BgFishManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->mFishs_L.size(), 3u);
    ASSERT_EQ(manager->mFishs_R.size(), 3u);
    EXPECT_FLOAT_EQ(manager->widthBoundary, BgFishManager::BoundaryFor(720, 1280));
    EXPECT_TRUE(scene.harness.log().Contains("widthBoundary 510"));

    // Half of the 720 units of width. The boundary of 510 lies well beyond it, which gives a fish
    // room to wait unseen.
    const float halfWidth = 360;
    int mostCrossing = 0, seenOnScreen = 0;
    for (int second = 0; second < 240; ++second) {
      scene.harness.RunSeconds(1.0f);
      const int crossing = manager->Crossing();
      mostCrossing = std::max(mostCrossing, crossing);
      ASSERT_LE(crossing, BgFishManager::kSwimmers) << "at " << second << " s";
      // The first seconds are left for the fish to set out, so the lower bound applies from second
      // 13.
      if (second > 12) {
        ASSERT_GE(crossing, 1) << "the table is never left empty for long, at " << second << " s";
      }
      for (const auto& group : {&manager->mFishs_L, &manager->mFishs_R})
        for (const auto& fish : *group)
          if (std::fabs(fish->localPosition().x) < halfWidth) ++seenOnScreen;
    }
    EXPECT_EQ(mostCrossing, BgFishManager::kSwimmers);
    EXPECT_GT(seenOnScreen, 0);
  }
}

TEST(BgFishManager, OnlyTheRealisticFishBackgroundsCarryFish) {
  FishTankScene scene;
  RegisterThemeTemplates();
  for (int number = 1; number <= 12; ++number) {
    // Prefab numbers have two digits: Bg01 to Bg09, then Bg10.
    engine::Node* background = engine::Resources::Instantiate(
        "Prefabs/Theme/Bg" + std::string(number < 10 ? "0" : "") + std::to_string(number), scene.canvas);
    ASSERT_NE(background, nullptr) << number;
    EXPECT_EQ(background->GetComponentInChildren<BgFishManager>(true) != nullptr, BackgroundHasFish(number)) << number;
    background->Destroy();
  }
}

}  // namespace
