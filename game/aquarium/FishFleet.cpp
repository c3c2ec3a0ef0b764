/*
 * Applies changes to the whole school by walking one list and skipping entries whose fish is gone.
 * Table mode feeds back into the fleet: a fish put at its edge by SetIsGameTime, or passing an
 * edge in UpdateMove, calls SetFishMoveState, which tops the crossing fish up to kTableSwimmers.
 * This also happens while SetFishGameTimeMove is still looping over the list, so SetFishMoveState
 * must not add or remove entries.
 */
#include "game/aquarium/FishFleet.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishMove.h"
#include "game/aquarium/FishRandom.h"

void FishFleet::Add(FishBase* fish) {
  if (fish && std::find(fishBaseList.begin(), fishBaseList.end(), fish) == fishBaseList.end())
    fishBaseList.emplace_back(fish);
}

bool FishFleet::Remove(FishBase* fish) {
  auto it = std::find(fishBaseList.begin(), fishBaseList.end(), fish);
  // An entry whose fish is gone reads as null, so a null argument could match it and is refused.
  if (!fish || it == fishBaseList.end()) return false;
  fishBaseList.erase(it);
  if (selectedFish == fish) selectedFish.Reset();
  return true;
}

int FishFleet::Count() const {
  return static_cast<int>(
      std::count_if(fishBaseList.begin(), fishBaseList.end(), [](const auto& f) { return f.Get(); }));
}

void FishFleet::SetFishSelect(FishBase* fish) { selectedFish = fish; }

void FishFleet::CloseSelectedFishBubble() {
  FishBase* fish = selectedFish.Get();
  selectedFish.Reset();
  if (fish) fish->SetFishNormal();
}

void FishFleet::SetFishCanSelect(bool iscan) {
  for (const auto& ref : fishBaseList) {
    FishBase* fish = ref.Get();
    if (!fish) continue;
    if (engine::Button* tap = fish->btnSelectFish.Get()) tap->SetInteractable(iscan);
    fish->SetFishRewardIsShow(iscan);
  }
}

void FishFleet::SetFishMoveAway() {
  for (const auto& ref : fishBaseList)
    if (FishBase* fish = ref.Get(); fish && fish->fishMove) fish->fishMove->SetMoveAway();
}

void FishFleet::SetFishGameTimeMove() {
  for (const auto& ref : fishBaseList)
    if (FishBase* fish = ref.Get(); fish && fish->fishMove) fish->fishMove->SetIsGameTime();
}

void FishFleet::SetFishSeavaleTimeMove() {
  for (const auto& ref : fishBaseList)
    if (FishBase* fish = ref.Get(); fish && fish->fishMove) fish->fishMove->SetIsSeavale();
}

void FishFleet::SetFishMoveState() {
  int moving = 0, idle = 0;
  for (const auto& ref : fishBaseList) {
    const FishBase* fish = ref.Get();
    if (!fish || !fish->fishMove) continue;
    (fish->fishMove->canMove() ? moving : idle)++;
  }
  // With one fish moving and five idle this is min(2, 5) = 2. An empty list gives 0, and more than
  // three movers, as when the fleet is only partly in table mode, gives a negative number; either
  // way nothing is drawn. Running out of draws leaves places open until the next call.
  int wanted = std::min(kTableSwimmers - moving, idle);
  const int count = static_cast<int>(fishBaseList.size());
  // A picked fish moves from then on, so drawing it again is a repeat that is skipped.
  for (int draw = 0; draw < kPickDraws && wanted > 0; ++draw) {
    FishBase* fish = fishBaseList[static_cast<size_t>(fish_random::Inclusive(0, count - 1))].Get();
    if (!fish || !fish->fishMove || fish->fishMove->canMove()) continue;
    fish->fishMove->StartCrossing();
    --wanted;
  }
}

bool FishFleet::AnyReward() const {
  return std::any_of(fishBaseList.begin(), fishBaseList.end(), [](const auto& ref) {
    const FishBase* fish = ref.Get();
    return fish && fish->hasReward;
  });
}

void FishFleet::CollectAll() {
  // Collecting can destroy a rare bubble but never a fish, so the list stays as it is.
  for (const auto& ref : fishBaseList)
    if (FishBase* fish = ref.Get(); fish && fish->hasReward) fish->BtnCollectReward();
}
