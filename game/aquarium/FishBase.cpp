/*
 * Drives one fish on screen, from its template to the moment it is sold. Once a second the reward
 * loop asks the tank for the state of the fish's production; a ready answer sets hasReward, shows
 * the marker and stops further checks until a collection clears the flag. Taps open the bubble,
 * collect or ask for a sale, while the amounts paid come back from the tank or the caller, and
 * this code only displays them. The marker depends on three flags together: hasReward,
 * canShowRewardObject (off while the bubble is open) and rewardShown_ (off while the display is
 * paused).
 */
#include "game/aquarium/FishBase.h"

#include <algorithm>

#include "engine/core/CycleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/aquarium/DataFishStateSave.h"
#include "game/aquarium/FishMove.h"
#include "game/aquarium/FishRandom.h"
#include "game/aquarium/FishSpecies.h"
#include "game/aquarium/FishTank.h"
#include "game/aquarium/UIBubbleRewardItem.h"
#include "game/aquarium/UIGetFishRewardItem.h"

namespace {

constexpr float kRewardTick = 1.0f;                        // seconds between production steps
constexpr float kMinProgress = DataGameFish::MinProgress;  // the bar always shows a sliver
constexpr float kDepthChange = 0.35f;                      // seconds a fish takes to come forward or go back
constexpr float kLabelOffsetX = 100;                       // floating labels appear beside what pays
constexpr float kBubbleMargin = 12;                        // an open bubble keeps this far from the side edges
constexpr float kTopClear = 110;                           // and clear of the screen's top bar
constexpr int kRewardKindCoins = DataFishStateSave::RewardCoins;
constexpr int kRewardKindRare = DataFishStateSave::RewardRare;

// An empty reference is skipped, so a template may leave out optional parts.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
  if (engine::Button* b = button.Get()) b->node()->SetActive(active);
}

}  // namespace

FishBase* FishBase::Create(engine::Node* parent, const std::string& fishName) {
  engine::Node* made = engine::Resources::Instantiate(TemplateFolder + fishName, parent);
  FishBase* fish = made ? made->GetComponent<FishBase>() : nullptr;
  // A template that loads but carries no FishBase also ends here, and its node is destroyed so
  // that nothing stray stays under the parent.
  if (!fish) {
    engine::Log::Warning("FishBase.Create: no fish template \"" + fishName + "\"");
    if (made) made->Destroy();
    return nullptr;
  }
  made->SetLocalPosition({static_cast<float>(fish_random::Inclusive(kSpawnMinX, kSpawnMaxX)),
                          static_cast<float>(fish_random::Inclusive(kSpawnMinY, kSpawnMaxY)),
                          static_cast<float>(fish_random::Inclusive(kMinDepth, kMaxDepth))});
  made->SetLocalScale(engine::Vec3::One());
  return fish;
}

FishBase* FishBase::CreateByLevel(engine::Node* parent, int level) {
  const FishSpecies* species = FishSpeciesOfLevel(level);
  if (!species) {
    engine::Log::Warning("FishBase.CreateByLevel: no species of level " + std::to_string(level));
    return nullptr;
  }
  return Create(parent, species->name);
}

void FishBase::Awake() {
  // The template position is kept before PlaceBubble first moves the bubble; each later placement
  // starts from this value, so shifts don't add up.
  if (engine::Node* bubble = mBubble.Get()) bubbleRest_ = bubble->localPosition();
  // The tank is looked up once, from the parent upwards, so the fish has to be created under it.
  // Without a tank, reward checks and collecting do nothing.
  tank = node()->parent() ? node()->parent()->GetComponentInParent<FishTank>() : nullptr;
  fishMove = node()->AddComponent<FishMove>();
  fishMove->Init(this, fishSpeed, curveSpeed, updownValue, fishLength, fishHeight);
  // The handlers hold a reference instead of a bare pointer, so a click that arrives after the
  // fish is destroyed finds null and does nothing.
  const engine::Ref<FishBase> self(this);
  auto connect = [&](const engine::Ref<engine::Button>& button, void (FishBase::*action)()) {
    if (engine::Button* b = button.Get())
      b->onClick.Add([self, action] {
        if (FishBase* fish = self.Get()) (fish->*action)();
      });
  };
  connect(btnSelectFish, &FishBase::BtnSelectFish);
  connect(btnCollectReward, &FishBase::BtnCollectReward);
  connect(btnCollectReward2, &FishBase::BtnCollectReward);
  connect(btnSaleFish, &FishBase::BtnShowTipSale);
  if (const DataGameFish* data = DataGameFish::Instance()) {
    rewardDuration = static_cast<int>(data->GetFishProduceTime(fishLevel, true));
    rewardCoinNum = data->GetFishProduceCoin(fishLevel);
  }
}

void FishBase::Update() {
  // The fish keeps swimming while its bubble is open, so the placement is worked out again every
  // frame.
  if (mBubble && mBubble->activeSelf()) PlaceBubble();
}

void FishBase::PlaceBubble() {
  engine::Node* bubble = mBubble.Get();
  const engine::RectTransform* rect = engine::RectTransform::Of(bubble);
  engine::UiSystem* ui = engine::UiSystem::For(*engine());
  const engine::Canvas* canvas = node()->GetComponentInParent<engine::Canvas>();
  if (!rect || !ui || !canvas || canvas->mode() != engine::CanvasMode::World) return;
  const engine::Vec2 half = ui->scaler().canvasSize() * 0.5f;
  const engine::Vec3 world = node()->worldPosition();
  const float focal = canvas->perspectiveFocal();
  // Screen units per fish unit: perspective times the fish's own scale. With a focal length of
  // 1000, depth 250 and scale 1 this is 1000 / 1250 = 0.8.
  const float seen = focal / std::max(1.0f, focal + world.z) * node()->localScale().y;
  const engine::Vec2 size = rect->size();
  // The bubble's offsets from the fish, in the fish's units, that keep it inside the screen.
  const float room = std::max(0.0f, half.x / seen - size.x * 0.5f - kBubbleMargin / seen);
  // At seen 0.8, half width 540 and a bubble 400 wide, room is 675 - 200 - 15 = 460. A fish at x
  // 400 stands at 500 in its own units, so the bubble shifts by -40 and its right edge is seen at
  // 660 * 0.8 = 528, just the margin short of 540.
  const float x = std::clamp(world.x / seen, -room, room) - world.x / seen;
  const bool below = (world.y * focal / (focal + world.z)) + (bubbleRest_.y + size.y) * seen > half.y - kTopClear;
  // Below the fish the bubble's span is mirrored: with a rest height of 60 and a size of 200, 60
  // to 260 becomes -260 to -60.
  bubble->SetLocalPosition({x, below ? -bubbleRest_.y - size.y : bubbleRest_.y, 0});
  if (engine::Node* bg = bubble->Find("Bg")) bg->SetLocalScale({1, below ? -1.0f : 1.0f, 1});
}

void FishBase::Start() {
  if (engine::CycleAnimation* clip = aniFishSelfMove.Get()) clip->Play(SwimClip, selfSpeed);
  rewardRoutine_ = StartRoutine(RewardLoop());
  // SetFishRewardIsShow(false) may have come before the routine existed; the remembered flag
  // applies that pause now.
  if (!rewardShown_) rewardRoutine_.Pause();
}

// The rare bubble sits under the tank's bubble parent, not under the fish, so it has to be removed
// separately.
void FishBase::OnDestroy() {
  DropRareBubble();
  engine::Tween::KillTarget(node());
}

engine::Routine FishBase::RewardLoop() {
  for (;;) {
    // The check comes before the wait, so a reward that is already ready shows without a second's
    // delay.
    SetReward();
    co_await engine::WaitSeconds{kRewardTick};
  }
}

// Until an entry is attached the reward checks do nothing; the next tick after this call picks it
// up.
void FishBase::SetDataFishState(std::shared_ptr<DataFishStateSave> fishstate) { fishState = std::move(fishstate); }

float FishBase::Progress() {
  FishTank* owner = tank.Get();
  return owner && fishState ? owner->CheckFishReward(fishState).progress : kMinProgress;
}

void FishBase::SetReward() {
  FishTank* owner = tank.Get();
  // A ready reward is announced once: with hasReward set, later ticks leave the marker, the type
  // and the tank's collect button alone.
  if (hasReward || !fishState || !owner) return;
  const DataGameFish::Production production = owner->CheckFishReward(fishState);
  if (production.ready) {
    SetRewardType(production.rewardType);
    ShowRewardMarker(canShowRewardObject);
    SetActive(btnCollectReward, true);
    owner->ShowCollectBtn();
    hasReward = true;
  }
  if (mBubble && mBubble->activeSelf()) SetBar(production.progress);
}

void FishBase::SetRewardType(int type) {
  rewardType = type;
  FishTank* owner = tank.Get();
  // An existing bubble is kept, so setting the rare type twice doesn't make a second one.
  if (rewardType == kRewardKindRare && !uiBubbleRewardItem && owner)
    uiBubbleRewardItem = UIBubbleRewardItem::Create(owner->BubbleParent(), this);
}

void FishBase::BtnSelectFish() {
  if (FishTank* owner = tank.Get()) {
    // The previously selected fish is closed before the selection changes, since the fleet closes
    // whichever fish it has selected. Tapping the selected fish again keeps its bubble open.
    if (owner->fleet.selectedFish != this) owner->fleet.CloseSelectedFishBubble();
    owner->fleet.SetFishSelect(this);
  }
  SetActive(mBubble, true);
  ShowRewardMarker(false);
  if (fishMove) fishMove->SetSelect(true);
  if (engine::CycleAnimation* clip = aniFishSelfMove.Get()) clip->SetSpeed(selfSpeed * 0.5f);
  MoveToDepth(kSelectedDepth);
  // A reward that becomes ready while the bubble is open enables the collect button but not the
  // marker; SetFishNormal shows the marker on closing.
  canShowRewardObject = false;
  if (hasReward) {
    SetBar(1);
  } else {
    SetBar(Progress());
    SetActive(btnCollectReward, false);
  }
}

void FishBase::SetFishNormal() {
  SetActive(mBubble, false);
  if (fishMove) fishMove->SetSelect(false);
  ShowRewardMarker(hasReward);
  if (engine::CycleAnimation* clip = aniFishSelfMove.Get()) clip->SetSpeed(selfSpeed);
  MoveToDepth(static_cast<float>(fish_random::Inclusive(kMinDepth, kMaxDepth)));
  canShowRewardObject = true;
}

void FishBase::MoveToDepth(float z) {
  // Straight to the depth would make the fish jump in size; it swims there quickly instead.
  engine::Node* self = node();
  // An earlier depth move still running would write z against the new one, as when a bubble is
  // closed right after opening.
  engine::Tween::KillTarget(self);
  const float from = self->localPosition().z;
  const engine::Ref<engine::Node> ref(self);
  engine::Tween::Float(from, z, kDepthChange,
                       [ref](float depth) {
                         if (engine::Node* n = ref.Get()) {
                           // The position is read afresh at each step and only z is replaced, so
                           // sideways swimming during the move is kept.
                           engine::Vec3 p = n->localPosition();
                           p.z = depth;
                           n->SetLocalPosition(p);
                         }
                       })
      .SetEase(engine::Ease::OutQuad)
      .SetTarget(self);
}

void FishBase::BtnCollectReward() {
  FishTank* owner = tank.Get();
  // A second tap (the bubble and the button, say) finds nothing left to pay.
  if (!hasReward || !owner || !fishState) return;
  const DataGameFish::Payout paid = owner->CollectReward(fishState);
  ShowRewardMarker(false);
  SetActive(btnCollectReward, false);
  SetBar(0);
  // Clearing the flag lets SetReward check again, and its next tick refills an open bubble's bar
  // from the new period.
  hasReward = false;
  ShowPayout(paid);
  owner->RefreshCoin();
  owner->CloseCollectBtn();
}

void FishBase::BtnShowTipSale() {
  if (FishTank* owner = tank.Get()) owner->ShowTipFishSale(*this);
}

// The labels are made before the fish is destroyed because their place is taken from it; they hang
// on the tank's reward layer and so outlive it.
void FishBase::SaleItSelf(const DataGameFish::Payout& paid) {
  hasReward = false;
  ShowPayout(paid);
  if (FishTank* owner = tank.Get()) {
    owner->RefreshCoin();
    owner->CloseCollectBtn();
  }
  StopUpdateRewardState();
  node()->Destroy();
}

void FishBase::ShowPayout(const DataGameFish::Payout& paid) {
  // The rare label takes its position from the rare bubble, so it has to be made before the bubble
  // is dropped.
  if (paid.rare) GetPropRewardAni();
  DropRareBubble();
  if (paid.coins > 0) GetCoinRewardAni(paid.coins);
}

void FishBase::SetFishRewardIsShow(bool isshow) {
  // Kept even when the routine has not started yet; Start and ShowRewardMarker both read it.
  rewardShown_ = isshow;
  if (isshow) {
    rewardRoutine_.Resume();
    ShowRewardMarker(hasReward && canShowRewardObject);
  } else {
    rewardRoutine_.Pause();
    ShowRewardMarker(false);
  }
}

void FishBase::SetFishMaterial(bool isgame) {
  // Each level has two neighbouring skins, aquarium first and table second: level 1 uses 0 and 1,
  // level 3 uses 4 and 5.
  const int index = 2 * (fishLevel - 1) + (isgame ? 1 : 0);
  const engine::Color skin = tank ? tank->FishMaterial(index) : engine::Color::White();
  if (engine::Node* root = fishSkin.Get())
    for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) image->SetColor(skin);
  const float scale = isgame ? kGameScale : kSeavaleScale;
  node()->SetLocalScale({scale, scale, 1});
}

void FishBase::StopUpdateRewardState() { rewardRoutine_.Stop(); }

engine::Vec3 FishBase::SeenPositionIn(const engine::Node& layer) const {
  engine::Vec3 world = node()->worldPosition();
  // The fish layer draws a point at depth z at focal / (focal + z) of its distance from the
  // centre; the label belongs where the player sees the fish.
  if (const engine::Canvas* canvas = node()->GetComponentInParent<engine::Canvas>();
      canvas && canvas->mode() == engine::CanvasMode::World) {
    const float focal = canvas->perspectiveFocal();
    // With a focal length of 1000 and depth 1000 the factor is 0.5, so a fish at x 200 is seen at
    // 100. The lower bound of 1 keeps the divisor positive for a point at or behind the eye.
    const float factor = focal / std::max(1.0f, focal + world.z);
    world = {world.x * factor, world.y * factor, 0};
  }
  engine::Vec3 local = layer.InverseTransformPoint(world);
  local.z = 0;
  return local;
}

// Only shows the amount; no coins are moved here.
void FishBase::GetCoinRewardAni(int costnum) {
  engine::Node* layer = tank ? tank->RewardParent() : nullptr;
  if (!layer) return;
  const engine::Vec3 seen = SeenPositionIn(*layer);
  UIGetFishRewardItem::Create(layer, {seen.x + kLabelOffsetX, seen.y, 0}, kRewardKindCoins, costnum);
}

void FishBase::GetPropRewardAni() {
  engine::Node* layer = tank ? tank->RewardParent() : nullptr;
  if (!layer) return;
  // Beside the bubble that held it; beside the fish when the bubble is gone (a sale).
  const UIBubbleRewardItem* bubble = uiBubbleRewardItem.Get();
  engine::Vec3 at = bubble ? layer->InverseTransformPoint(bubble->node()->worldPosition()) : SeenPositionIn(*layer);
  UIGetFishRewardItem::Create(layer, {at.x + kLabelOffsetX, at.y, 0}, kRewardKindRare, 1);
}

void FishBase::SetBar(float amount) {
  if (engine::Image* bar = imgBar.Get()) bar->SetFillAmount(amount);
}

void FishBase::ShowRewardMarker(bool show) { SetActive(mReward, show && rewardShown_); }

void FishBase::DropRareBubble() {
  if (UIBubbleRewardItem* bubble = uiBubbleRewardItem.Get()) bubble->Delete();
  // An emptied reference lets SetRewardType create a new bubble for the next rare reward.
  uiBubbleRewardItem.Reset();
}
