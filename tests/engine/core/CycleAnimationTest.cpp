/*
 * Plays a cyclic clip on a small fish and checks the two animated parts against their rest values
 * while it swings, is held at speed 0 and is stopped.
 */
#include "engine/core/CycleAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/Harness.h"

namespace {

using engine::CycleAnimation;
using engine::testing::Harness;

TEST(CycleAnimation, SwingsEachPartAroundWhereItRestedAtTheClipsSpeed) {
  Harness harness;
  engine::Node* fish = harness.engine().CreateNode("Fish");
  engine::Node* tail = fish->AddChild("Tail");
  engine::Node* fin = fish->AddChild("Fin");
  tail->SetLocalPosition({40, 5, 0});
  fin->SetLocalScale({2, 1, 1});
  auto* clip = fish->AddComponent<CycleAnimation>();
  // The last number is a head start in periods, so the fin runs 0.25 ahead of the tail.
  clip->channels = {{tail, CycleAnimation::Property::PositionY, 10, 1.0f, 0},
                    {fin, CycleAnimation::Property::ScaleX, 0.5f, 1.0f, 0.25f}};

  clip->Play("other", 1);
  harness.RunSeconds(0.25f);
  EXPECT_FALSE(clip->playing()) << "a clip of another name is not played";
  EXPECT_FLOAT_EQ(tail->localPosition().y, 5);

  clip->Play("common", 1.5f);  // ten frames at speed 1.5: a quarter period, the crest
  // 10/60 s times 1.5 is 0.25 of a period: the tail stands at 5 + 10 = 15, and the fin, at half a
  // period, crosses its rest scale of 2.
  harness.RunFrames(10);
  EXPECT_NEAR(tail->localPosition().y, 15, 0.05f);
  EXPECT_NEAR(fin->localScale().x, 2.0f, 0.01f) << "a quarter ahead: back through its rest";
  EXPECT_FLOAT_EQ(tail->localPosition().x, 40) << "other axes stay";

  clip->SetSpeed(0);
  const float held = tail->localPosition().y;
  harness.RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(tail->localPosition().y, held) << "speed 0 holds the pose";

  clip->Stop();
  EXPECT_FLOAT_EQ(tail->localPosition().y, 5);
  EXPECT_FLOAT_EQ(fin->localScale().x, 2);
}

}  // namespace
