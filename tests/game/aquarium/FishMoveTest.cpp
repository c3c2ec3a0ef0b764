// How the fish swim: inside the tank's box whatever the screen, deeper ones smaller and
// behind, the model turning toward its course, and the table's crossing rule.
#include "game/aquarium/FishMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishSpecies.h"
#include "game/aquarium/FishTemplates.h"
#include "tests/game/aquarium/FishTankScene.h"

namespace {

using engine::Vec3;
using fish_test::FishTankScene;

// The most a fish can move in one frame: its fastest pace at the aquarium's rate.
float MaxStep(const FishBase& fish) {
  return fish.fishSpeed * 1.25f * FishMove::kSeavaleRate * 2.1f * engine::testing::Harness::kFrameTime;
}

TEST(FishMove, NeverLeavesTheTankOverALongRun) {
  struct Screen {
    int w, h;
  };
  // The design shape, a tall phone (matched by width) and a wide tablet.
  for (const Screen screen : {Screen{720, 1280}, Screen{1080, 2340}, Screen{1536, 2048}}) {
    FishTankScene scene(screen.w, screen.h);
    scene.harness.Seed(77);
    std::vector<FishBase*> fish;
    for (int level : {1, 6, 8, 13}) fish.push_back(scene.AddFish(level));
    scene.tank->fleet.SetFishSeavaleTimeMove();
    int framesOutside = 0;
    std::vector<float> travelled(fish.size());
    for (int frame = 0; frame < 5 * 60 * 60; ++frame) {
      std::vector<Vec3> before;
      for (FishBase* f : fish) before.push_back(f->node()->localPosition());
      scene.harness.RunFrame();
      for (size_t i = 0; i < fish.size(); ++i)
        travelled[i] += Vec3::Distance(before[i], fish[i]->node()->localPosition());
      for (FishBase* f : fish) {
        const FishMove& move = *f->fishMove;
        const Vec3 p = f->node()->localPosition();
        const float slack = MaxStep(*f);
        const bool inside = std::fabs(p.x) <= move.widthBoundary + slack && p.y <= move.heightBoundary - 100 + slack &&
                            p.y >= 150 - move.heightBoundary - slack && p.z >= FishMove::kFrontDepth - slack &&
                            p.z <= FishMove::kBackDepth + slack;
        if (!inside && framesOutside++ < 3)
          ADD_FAILURE() << screen.w << "x" << screen.h << " level " << f->fishLevel << " at frame " << frame << ": ("
                        << p.x << ", " << p.y << ", " << p.z << ") outside +-" << move.widthBoundary << ", +-"
                        << move.heightBoundary;
      }
    }
    EXPECT_EQ(framesOutside, 0) << screen.w << "x" << screen.h;
    // Five minutes at their pace is many crossings of the tank.
    for (size_t i = 0; i < fish.size(); ++i) EXPECT_GT(travelled[i], 10 * fish[i]->fishMove->widthBoundary);
  }
}

TEST(FishMove, BoundsFollowTheScreenShape) {
  struct Case {
    float w, h, wb, hb;
  };
  // A 200 x 100 fish: half its length beyond the half width and a margin; the height less half
  // the fish, stretched on a screen taller than the design.
  const Case cases[] = {
      {720, 1280, 560, 590},                                       // the design screen
      {1080, 2340, 560, 590 * 2340.0f / 1080.0f / 1.7777778f},     // taller: matched by its width
      {1536, 2048, 1536.0f / 2048.0f * 460 / 0.5625f + 100, 590},  // wider: matched by its height
  };
  for (const Case& c : cases) {
    FishMove move;
    move.fishLength = 200;
    move.fishHeight = 100;
    move.SetBoundary(c.w, c.h);
    EXPECT_NEAR(move.widthBoundary, c.wb, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(move.heightBoundary, c.hb, 0.01f) << c.w << "x" << c.h;
  }
}

// Body sprite commands of the drawn frame, back to front.
std::vector<engine::DrawSprite> BodiesDrawn(FishTankScene& scene, const std::string& species) {
  std::vector<engine::DrawSprite> out;
  for (const engine::DrawCommand& c : scene.driver.Draw().commands)
    if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite.sprite == "Fish/" + species + "/Body")
      out.push_back(c.sprite);
  return out;
}

TEST(FishMove, DeeperFishAreSmallerAndDrawnBehind) {
  FishTankScene scene;
  FishBase* nearFish = scene.AddFish(1);
  FishBase* farFish = scene.AddFish(1);
  for (FishBase* f : {nearFish, farFish}) {
    f->fishMove->SetCanMove(false);
    f->mModel->SetLocalRotation(engine::Quat::Identity());
  }
  // The far fish is made last, so hierarchy order alone would draw it in front.
  nearFish->node()->SetLocalPosition({0, 0, 300});
  farFish->node()->SetLocalPosition({0, 0, 1500});
  const std::vector<engine::DrawSprite> bodies = BodiesDrawn(scene, "ClownFish");
  ASSERT_EQ(bodies.size(), 2u);
  const float expected = (kFishFocal + 300) / (kFishFocal + 1500);
  EXPECT_NEAR(bodies[0].dest.w / bodies[1].dest.w, expected, 0.01f) << "the far body is drawn first, and smaller";

  // Every part of the far fish lies behind every part of the near one: tail, body and fin of
  // one, then of the other, the first three smaller.
  std::vector<engine::DrawSprite> parts;
  for (const engine::DrawCommand& c : scene.driver.Draw().commands)
    if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite.sprite.starts_with("Fish/ClownFish/"))
      parts.push_back(c.sprite);
  ASSERT_EQ(parts.size(), 6u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parts[i].sprite, parts[i + 3].sprite);
    EXPECT_LT(parts[i].dest.w, parts[i + 3].dest.w) << parts[i].sprite;
  }
  // Swapping their depths swaps the order.
  nearFish->node()->SetLocalPosition({0, 0, 1700});
  const std::vector<engine::DrawSprite> swapped = BodiesDrawn(scene, "ClownFish");
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_LT(swapped[0].dest.w, swapped[1].dest.w);
}

TEST(FishMove, TheModelTurnsTowardItsCourse) {
  FishTankScene scene;
  FishBase* fish = scene.AddFish(1);
  FishMove& move = *fish->fishMove;
  move.SetIsSeavale();
  move.isMoveRight = false;
  scene.harness.RunSeconds(1.0f);
  EXPECT_FALSE(BodiesDrawn(scene, "ClownFish").at(0).flipX) << "heading left the fish shows its own face";

  move.isMoveRight = true;
  move.lastPoint = fish->node()->localPosition();
  engine::Node* model = fish->mModel.Get();
  const float before = engine::Quat::Angle(model->localRotation(), move.TargetRotation());
  scene.harness.RunFrames(3);
  const float partway = engine::Quat::Angle(model->localRotation(), move.TargetRotation());
  EXPECT_GT(before, 150.0f);
  EXPECT_LT(partway, before) << "it turns";
  EXPECT_GT(partway, 20.0f) << "gradually, not at once";
  scene.harness.RunSeconds(2.0f);
  EXPECT_TRUE(move.isMoveRight);
  EXPECT_LT(engine::Quat::Angle(model->localRotation(), move.TargetRotation()), 10.0f);
  EXPECT_TRUE(BodiesDrawn(scene, "ClownFish").at(0).flipX) << "heading right it is seen turned round";
}

TEST(FishMove, AtTheTableAtMostThreeCrossAndTheOthersWaitOutOfSight) {
  for (int count : {2, 3, 6}) {
    FishTankScene scene;
    scene.harness.Seed(5);
    std::vector<FishBase*> fish;
    for (int i = 0; i < count; ++i) fish.push_back(scene.AddFish(1 + i * 2));
    scene.tank->fleet.SetFishGameTimeMove();
    const float halfWidth = scene.driver.ui().scaler().canvasSize().x * 0.5f;
    int sawWaiting = 0;
    for (int frame = 0; frame < 90 * 60; ++frame) {
      scene.harness.RunFrame();
      int moving = 0;
      for (FishBase* f : fish) {
        if (f->fishMove->canMove()) {
          ++moving;
          continue;
        }
        ++sawWaiting;
        const Vec3 p = f->node()->localPosition();
        const float depth = kFishFocal / (kFishFocal + p.z);
        const float seenNearEdge = std::fabs(p.x) * depth - f->fishLength * 0.5f * FishBase::kGameScale * depth;
        ASSERT_GT(seenNearEdge, halfWidth) << "a waiting fish is seen at frame " << frame;
      }
      ASSERT_EQ(moving, std::min(count, 3)) << count << " fish, frame " << frame;
    }
    if (count > 3) {
      EXPECT_GT(sawWaiting, 0);
    }
    EXPECT_FLOAT_EQ(fish[0]->node()->localScale().x, FishBase::kGameScale);
  }
}

TEST(FishMove, LeavingHeadsForTheNearerSide) {
  FishTankScene scene;
  FishBase* left = scene.AddFish(2);
  FishBase* right = scene.AddFish(2);
  left->node()->SetLocalPosition({-50, 0, 800});
  right->node()->SetLocalPosition({50, 0, 800});
  left->fishMove->isMoveRight = true;
  right->fishMove->isMoveRight = false;
  scene.harness.RunFrame();
  scene.tank->fleet.SetFishMoveAway();
  scene.harness.RunSeconds(1.5f);
  EXPECT_LT(left->node()->localPosition().x, -left->fishMove->widthBoundary);
  EXPECT_GT(right->node()->localPosition().x, right->fishMove->widthBoundary);
}

}  // namespace
