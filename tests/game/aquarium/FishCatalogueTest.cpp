// Every species template as the aquarium makes it, against the art it is drawn from: the parts
// the fish moves, hinged where the generated pictures join, and the swimming clip over them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/CycleAnimation.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishSpecies.h"
#include "game/aquarium/FishTemplates.h"
#include "tests/game/aquarium/FishTankScene.h"

namespace {

using Json = nlohmann::json;
using fish_test::FishTankScene;

Json FishManifest() {
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/art_manifest.json");
  return Json::parse(file).at("fish").at("species");
}

TEST(FishCatalogue, EverySpeciesIsMadeFromItsTemplateWithItsMovingParts) {
  FishTankScene scene;
  const Json manifest = FishManifest();
  ASSERT_EQ(manifest.size(), static_cast<size_t>(kFishSpeciesCount));
  for (const FishSpecies& species : FishSpeciesTable()) {
    SCOPED_TRACE(species.name);
    FishBase* fish = FishBase::CreateByLevel(scene.fishLayer, species.level);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->node()->name(), species.name);
    EXPECT_EQ(fish->fishLevel, species.level);
    for (const char* part : {"Body", "Tail", "Fin", "Icon", "IconLock"})
      EXPECT_TRUE(engine::Resources::HasSprite(std::string("Fish/") + species.name + "/" + part)) << part;
    EXPECT_TRUE(fish->mModel && fish->mBubble && fish->mReward && fish->imgBar && fish->btnSelectFish &&
                fish->btnCollectReward && fish->btnSaleFish && fish->fishSkin && fish->aniFishSelfMove);

    // The joints the template hinges its parts at are the ones the art was drawn with.
    const Json& art = manifest.at(species.name);
    EXPECT_FLOAT_EQ(species.tailAt.x, art["tail"]["at"][0].get<float>());
    EXPECT_FLOAT_EQ(species.tailAt.y, art["tail"]["at"][1].get<float>());
    EXPECT_FLOAT_EQ(species.finAt.x, art["fin"]["at"][0].get<float>());
    EXPECT_FLOAT_EQ(species.finAt.y, art["fin"]["at"][1].get<float>());
    engine::Node* skin = fish->fishSkin.Get();
    const auto* fin = engine::RectTransform::Of(skin->Find("Fin"));
    EXPECT_NEAR(fin->pivot().y, 1 - art["fin"]["pivot"][1].get<float>(), 1e-4f) << "the fin's hinge";
    EXPECT_NEAR(engine::RectTransform::Of(skin)->size().x, art["body"][0].get<float>(), 1e-3f);

    // The swimming clip moves the tail, the fin and the body, and plays once the fish starts.
    const engine::CycleAnimation* clip = fish->aniFishSelfMove.Get();
    ASSERT_EQ(clip->channels.size(), 3u);
    for (const auto& channel : clip->channels) EXPECT_NE(channel.target.Get(), nullptr);
    scene.harness.RunFrame();
    EXPECT_TRUE(clip->playing());
    EXPECT_EQ(clip->clipName, FishBase::SwimClip);
  }
  EXPECT_EQ(FishBase::Create(scene.fishLayer, "Goldfish"), nullptr);
  EXPECT_EQ(FishBase::CreateByLevel(scene.fishLayer, 14), nullptr);
}

TEST(FishCatalogue, ANewFishAppearsInsideTheSpawnBox) {
  FishTankScene scene;
  scene.harness.Seed(3);
  for (int i = 0; i < 40; ++i) {
    FishBase* fish = FishBase::CreateByLevel(scene.fishLayer, 1 + i % kFishSpeciesCount);
    const engine::Vec3 p = fish->node()->localPosition();
    EXPECT_GE(p.x, FishBase::kSpawnMinX);
    EXPECT_LE(p.x, FishBase::kSpawnMaxX);
    EXPECT_GE(p.y, FishBase::kSpawnMinY);
    EXPECT_LE(p.y, FishBase::kSpawnMaxY);
    EXPECT_GE(p.z, FishBase::kMinDepth);
    EXPECT_LE(p.z, FishBase::kMaxDepth);
    EXPECT_EQ(p.x, std::floor(p.x)) << "whole numbers";
  }
}

}  // namespace
