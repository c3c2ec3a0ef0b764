#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/aquarium/FishTank.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

class FishBase;

namespace fish_test {

// A tank for fish tests over the real aquarium data: a log of what the fish asked of their
// screen.
class TestTank : public engine::Component, public FishTank {
 public:
  int coinsShown = 0, collectShown = 0, collectClosed = 0, salesOpened = 0;
  engine::Node* bubbles = nullptr;
  engine::Node* rewards = nullptr;

  void RefreshCoin() override { ++coinsShown; }
  void ShowCollectBtn() override { ++collectShown; }
  void CloseCollectBtn() override { ++collectClosed; }
  void ShowTipFishSale(FishBase&) override { ++salesOpened; }
  engine::Node* BubbleParent() const override { return bubbles; }
  engine::Node* RewardParent() const override { return rewards; }
};

// The headless scene: a main layer holding the tank, its fish layer, its bubble and reward
// layers; the shipped art and the fish templates. Clock and random are the harness's.
class FishTankScene {
 public:
  explicit FishTankScene(int pixelWidth = 720, int pixelHeight = 1280);
  ~FishTankScene();

  struct AssetsRoot {
    AssetsRoot();
    ~AssetsRoot();
    std::string previous;
  } assetsRoot;
  engine::testing::Harness harness;
  engine::testing::UiDriver driver;
  engine::Node* canvas = nullptr;
  TestTank* tank = nullptr;
  engine::Node* fishLayer = nullptr;

  // A fish of the level bought now (the tank grows when it is full) in the tank's fleet; one
  // frame runs so that it has started.
  FishBase* AddFish(int level);
  // The player's coins and wands.
  int Coins() const;
  int Wands() const;
};

}  // namespace fish_test
