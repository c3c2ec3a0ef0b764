#pragma once

#include <vector>

#include "engine/core/Ref.h"

class FishBase;

// The control the aquarium screen keeps over all its fish: which one shows its bubble, their
// taps and reward display, and their swimming mode; at the table it keeps three fish crossing
// while the others wait off screen.
class FishFleet {
 public:
  // Fish that may cross the table at once.
  static constexpr int kTableSwimmers = 3;
  // Random draws when picking the next swimmers; repeats are skipped.
  static constexpr int kPickDraws = 20;

  // The live fish in record order (a sold fish reads as null until it is removed).
  std::vector<engine::Ref<FishBase>> fishBaseList;
  // The fish whose bubble is open, or none.
  engine::Ref<FishBase> selectedFish;

  void Add(FishBase* fish);
  // Takes the fish out of the fleet (forgetting it when selected); false when it is not in it.
  bool Remove(FishBase* fish);
  int Count() const;

  // Remembers the fish whose bubble is open.
  void SetFishSelect(FishBase* fish);
  // Closes the open bubble, if any, and forgets its fish.
  void CloseSelectedFishBubble();
  // Taps on the fish and their reward display on or off.
  void SetFishCanSelect(bool iscan);
  // Every fish leaves towards the nearer side (the screen is closing).
  void SetFishMoveAway();
  // Every fish goes to table mode, waiting at the nearer side.
  void SetFishGameTimeMove();
  // Every fish swims freely in the tank.
  void SetFishSeavaleTimeMove();
  // Keeps kTableSwimmers fish crossing the table: idle ones are picked at random and sent
  // back across from the edge where they wait.
  void SetFishMoveState();
  // Whether any fish has a ready reward.
  bool AnyReward() const;
  // Collects every ready reward.
  void CollectAll();
};
