/*
 * Connects the aquarium to the rest of the scene through tables of callable entries. Each entry is
 * filled only when empty, so whoever links first keeps it. Entries about data reach DataGameFish,
 * mostly through WithFish, and entries about what is on screen go through the root controller;
 * both are looked up at call time, so linking works before the screen exists.
 */
#include "game/screens/AquariumLinks.h"

#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/UISeavale.h"
#include "game/aquarium/UITipFishSelect.h"
#include "game/aquarium/UITipFishUnlock.h"
#include "game/aquarium/UITipSeavaleConfirm.h"
#include "game/aquarium/UITipSeavaleGuide.h"
#include "game/aquarium/UITipUpgrade.h"
#include "game/screens/UIControl.h"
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

void RegisterAquariumTemplates() {
  UISeavale::RegisterTemplate();
  UITipFishSelect::RegisterTemplate();
  UITipUpgrade::RegisterTemplate();
  UITipFishUnlock::RegisterTemplate();
  UITipSeavaleGuide::RegisterTemplate();
  UITipSeavaleConfirm::RegisterTemplate();
}

void LinkAquarium(UIGameLinks& gameLinks, UIControlHooks& hooks, WinFlowLinks& winLinks) {
  // The call is made for its side effect: asking for the instance creates it, and the result is
  // dropped.
  if (!hooks.createFishData) hooks.createFishData = [] { DataGameFish::Instance(); };
  if (!hooks.fishResetAllRewardTime)
    hooks.fishResetAllRewardTime = [] { WithFish([](DataGameFish& fish) { fish.ResetAllFishRewardTime(); }); };
  if (!gameLinks.fixUnlockFishLevel)
    gameLinks.fixUnlockFishLevel = [](int winTimes) {
      WithFish([winTimes](DataGameFish& fish) { fish.FixUnlockFishLevel(winTimes); });
    };
  if (!hooks.setFishBehindTable)
    hooks.setFishBehindTable = [](bool active) {
      UIControl* control = UIControl::gUIControl.Get();
      if (UISeavale* screen = control ? control->uiSeavale.Get() : nullptr) screen->SetFishBehindTable(active);
    };
  if (!hooks.refreshSeavaleCoin)
    hooks.refreshSeavaleCoin = [] {
      UIControl* control = UIControl::gUIControl.Get();
      // Only a screen that is showing gets the new amount, while SetFishBehindTable above is
      // called on a hidden one too.
      if (UISeavale* screen = control ? control->uiSeavale.Get() : nullptr; screen && screen->isShowing)
        screen->RefreshCoin();
    };
  if (!winLinks.openFishUnlock)
    winLinks.openFishUnlock = [](int fishlevel) {
      if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipFishUnlock(fishlevel, true);
    };
  if (!winLinks.openSeavaleConfirm)
    winLinks.openSeavaleConfirm = [] {
      if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipSeavaleConfirm(true);
    };
  if (!winLinks.fishUnlockLevelList)
    winLinks.fishUnlockLevelList = [] {
      std::vector<int> thresholds;
      // The step runs before WithFish returns, so capturing the local list by reference holds.
      // With no holder the list stays empty and the caller gets no thresholds.
      WithFish([&](DataGameFish& fish) { thresholds = fish.GetFishUnlockLevelList(); });
      return thresholds;
    };
}
