#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "game/aquarium/DataGameFish.h"

namespace engine {
class Button;
class CycleAnimation;
class Image;
class Node;
}  // namespace engine

class DataFishStateSave;
class FishMove;
class FishTank;
class UIBubbleRewardItem;

// One fish of the tank, made from its species template "Prefabs/Fish/" + class name. It swims
// (FishMove), shows a marker when its reward is ready, opens its information bubble when
// tapped, and pays its coins when collected or sold. It belongs to the tank (FishTank) it is
// made under.
class FishBase : public engine::Component {
 public:
  static constexpr const char* TemplateFolder = "Prefabs/Fish/";
  // The swimming clip of every species.
  static constexpr const char* SwimClip = "common";
  // Where a new fish appears, and the depths it swims back to after its bubble closes.
  static constexpr int kSpawnMinX = -100, kSpawnMaxX = 199, kSpawnMinY = -200, kSpawnMaxY = 199;
  static constexpr int kMinDepth = 250, kMaxDepth = 1899;
  // Depth of a fish whose bubble is open: in front of the others.
  static constexpr float kSelectedDepth = 150;
  // Scale of a fish in the aquarium and behind the card table.
  static constexpr float kSeavaleScale = 1.0f, kGameScale = 0.7f;

  // --- set by the species template
  int fishLevel = 1;
  float fishLength = 200, fishHeight = 100;                         // size, for the swimming bounds
  float fishSpeed = 100, curveSpeed = 1, updownValue = 30;          // handed to the movement
  float selfSpeed = 1;                                              // play speed of the swimming clip
  engine::Ref<engine::Node> mModel;                                 // turns toward the course
  engine::Ref<engine::Node> mBubble;                                // information bubble
  engine::Ref<engine::Node> mReward;                                // ready marker
  engine::Ref<engine::Image> imgBar;                                // the bubble's progress, a fill 0..1
  engine::Ref<engine::CycleAnimation> aniFishSelfMove;              // the swimming clip
  engine::Ref<engine::Button> btnSelectFish;                        // tap area on the fish
  engine::Ref<engine::Button> btnCollectReward, btnCollectReward2;  // either may be absent
  engine::Ref<engine::Button> btnSaleFish;
  engine::Ref<engine::Node> fishSkin;  // the images tinted by the skin colour

  // --- runtime
  int rewardDuration = 0;  // the level's period in seconds, without the upgrade factor
  int rewardCoinNum = 0;   // coins per period
  FishMove* fishMove = nullptr;
  std::shared_ptr<DataFishStateSave> fishState;
  bool hasReward = false;
  int rewardType = 0;  // 1 rare, 2 coins, once decided
  bool canShowRewardObject = true;
  engine::Ref<UIBubbleRewardItem> uiBubbleRewardItem;
  engine::Ref<FishTank> tank;

  // Makes the species template fishName under parent at a random place and depth; null (and
  // a log line) for an unknown name.
  static FishBase* Create(engine::Node* parent, const std::string& fishName);
  // The same by species level (1 to 13).
  static FishBase* CreateByLevel(engine::Node* parent, int level);

  // Attaches the fish's entry of the record.
  void SetDataFishState(std::shared_ptr<DataFishStateSave> fishstate);
  // One step of the production clock (every second while the reward display runs).
  void SetReward();
  // Takes the decided type of a ready reward: a rare bonus brings its bubble (again, after a
  // restart).
  void SetRewardType(int type);
  // Opens this fish's bubble.
  void BtnSelectFish();
  // Closes the bubble.
  void SetFishNormal();
  // Collects the ready reward: coins, and the rare bonus label when it was one. Nothing when
  // there is none (a second tap).
  void BtnCollectReward();
  // Opens the sell dialog for this fish.
  void BtnShowTipSale();
  // After the screen has sold the fish (paid and taken out of the record and the fleet at
  // once): shows what the sale paid and destroys the fish.
  void SaleItSelf(const DataGameFish::Payout& paid);
  // Resumes (true) or pauses the reward display and its clock.
  void SetFishRewardIsShow(bool isshow);
  // The aquarium look at full size, or the table look at kGameScale.
  void SetFishMaterial(bool isgame);
  // Ends the reward clock for good.
  void StopUpdateRewardState();
  // Floating labels: coins beside the fish; the rare kind beside its bubble (or the fish).
  void GetCoinRewardAni(int costnum);
  void GetPropRewardAni();

  // Where the fish's centre is seen, in the local space of `layer` (a node sharing the fish
  // layer's origin): the depth's perspective applied.
  engine::Vec3 SeenPositionIn(const engine::Node& layer) const;
  // The production clock as the bubble shows it (at least 0.05; 1 when ready).
  float Progress();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine RewardLoop();
  void SetBar(float amount);
  // The labels of what a collection or a sale paid; the rare bubble goes.
  void ShowPayout(const DataGameFish::Payout& paid);
  void ShowRewardMarker(bool show);
  void DropRareBubble();
  void MoveToDepth(float z);
  // Keeps the open bubble on screen: slid sideways at the side edges, below the fish (its
  // pointer turned up) near the top.
  void PlaceBubble();

  engine::RoutineHandle rewardRoutine_;
  engine::Vec3 bubbleRest_;  // the bubble's place above the fish, from the template
  bool rewardShown_ = true;
};
