/*
 * Builds a small aquarium around the real game records. The constructor registers the fish
 * templates and hangs the fish, bubble and reward layers under one stretched panel; AddFish then
 * enters a fish in the saved record and on the screen alike. The assets root and the templates are
 * global state, so the destructors restore the one and clear the other.
 */
#include "tests/game/aquarium/FishTankScene.h"

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/FishTemplates.h"
#include "game/player/DataGameUser.h"

namespace fish_test {

// The old root is read in the initializer, before the body replaces it. As the scene's first
// member, this object is built before the harness and driver and destroyed after them.
FishTankScene::AssetsRoot::AssetsRoot() : previous(engine::Resources::AssetsRoot()) {
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
}

FishTankScene::AssetsRoot::~AssetsRoot() { engine::Resources::SetAssetsRoot(previous); }

FishTankScene::FishTankScene(int pixelWidth, int pixelHeight) : driver(harness, pixelWidth, pixelHeight) {
  RegisterFishTemplates();
  canvas = driver.ui().CreateCanvas("Canvas", 0);
  engine::Node* screen = engine::ui::Panel("Tank").Stretch().Build(canvas);
  tank = screen->AddComponent<TestTank>();
  fishLayer = CreateFishLayer(screen);
  tank->bubbles = engine::ui::Panel("Bubbles").Stretch().Build(screen);
  tank->rewards = engine::ui::Panel("Rewards").Stretch().Build(screen);
}

FishTankScene::~FishTankScene() { engine::Resources::ClearTemplates(); }

FishBase* FishTankScene::AddFish(int level) {
  DataGameFish* data = DataGameFish::Instance();
  if (data->GetDataGameFishSave().ownFishList.size() >= static_cast<size_t>(data->GetDataGameFishSave().maxFishCount))
    data->UpgradeMaxFishCount();
  DataGameFish::FishState state = data->AddFish(level);
  FishBase* fish = FishBase::CreateByLevel(fishLayer, level);
  if (!fish || !state) return nullptr;
  fish->SetDataFishState(state);
  tank->fleet.Add(fish);
  // The state and the fleet are set before this frame, so the fish already has both when it
  // starts.
  harness.RunFrame();
  return fish;
}

int FishTankScene::Coins() const { return DataGameUser::Instance()->GetDataGameUser().coin; }
int FishTankScene::Wands() const { return DataGameUser::Instance()->GetDataGameUser().magicWandNum; }

}  // namespace fish_test
