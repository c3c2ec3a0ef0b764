#include "game/screens/AquariumLinks.h"

#include "game/aquarium/DataGameFish.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/WinFlowLinks.h"

namespace {

// The holder is looked up on every call: it is created on first use and gone once the
// application quits (then the steps do nothing).
template <class F>
void WithFish(F&& step) {
  if (DataGameFish* fish = DataGameFish::Instance()) step(*fish);
}

}  // namespace

void LinkAquarium(UIGameLinks& gameLinks, UIControlHooks& hooks, WinFlowLinks& winLinks) {
  if (!hooks.createFishData) hooks.createFishData = [] { DataGameFish::Instance(); };
  if (!hooks.fishResetAllRewardTime)
    hooks.fishResetAllRewardTime = [] { WithFish([](DataGameFish& fish) { fish.ResetAllFishRewardTime(); }); };
  if (!gameLinks.fixUnlockFishLevel)
    gameLinks.fixUnlockFishLevel = [](int winTimes) {
      WithFish([winTimes](DataGameFish& fish) { fish.FixUnlockFishLevel(winTimes); });
    };
  if (!winLinks.fishUnlockLevelList)
    winLinks.fishUnlockLevelList = [] {
      std::vector<int> thresholds;
      WithFish([&](DataGameFish& fish) { thresholds = fish.GetFishUnlockLevelList(); });
      return thresholds;
    };
}
