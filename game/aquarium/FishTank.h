#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/FishFleet.h"

namespace engine {
class Node;
}  // namespace engine

class DataFishStateSave;
class FishBase;

// The aquarium as its fish see it: the tank's data they produce and pay by, the screen's
// displays and layers, and the fleet they swim in. The aquarium screen implements it on its
// own component; a fish finds it among its ancestors when it is made, so a fish made outside
// any tank swims but produces nothing.
class FishTank {
 public:
  using FishState = std::shared_ptr<DataFishStateSave>;

  virtual ~FishTank() = default;

  // --- the aquarium data: the tank's data holder (DataGameFish), unless a tank says otherwise
  // The entry's production clock now (its reward type decided once ready).
  virtual DataGameFish::Production CheckFishReward(const FishState& state);
  // Pays a ready reward and starts the next period; nothing when it is not ready.
  virtual DataGameFish::Payout CollectReward(const FishState& state);

  // --- the screen
  // Shows the coin total after a payment.
  virtual void RefreshCoin() = 0;
  // The collect-all button: shown when a reward is ready; the close call hides it once no
  // fish has one left (and schedules the collection reminder).
  virtual void ShowCollectBtn() = 0;
  virtual void CloseCollectBtn() = 0;
  // Opens the sell dialog for the fish (level, not locked, a sale, half the price). Selling
  // goes through the data holder, then the fish's SaleItSelf shows what it paid.
  virtual void ShowTipFishSale(FishBase& fish) = 0;
  // Where rare-bonus bubbles drift (an overlay shown only while the screen is open) and where
  // the floating reward labels rise. Both share the fish layer's centre as their origin.
  virtual engine::Node* BubbleParent() const = 0;
  virtual engine::Node* RewardParent() const = 0;
  // The skin colour of a fish: element 2 x (level - 1) in the aquarium, the next at the table.
  virtual engine::Color FishMaterial(int index) const;

  // The fish of the tank, in record order.
  FishFleet fleet;
};
