/*
 * Keeps a few fish swimming across a table background. Start records each fish's resting height,
 * parks all of them off to the sides and lets Begin pick the first ones. Each picked fish runs its
 * own Cross routine, which moves it to the other side, parks it again and calls Refill to send out
 * replacements. No list of swimmers is kept: a fish's x position alone tells whether it is parked
 * or crossing, so code that moves a fish also changes that count.
 */
#include "game/aquarium/BgFishManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenShape.h"
#include "engine/ui/UiSystem.h"
#include "game/aquarium/FishRandom.h"

namespace {

// Beyond the design's half width when the screen is matched by its width; else by its height.
constexpr float kMatchWidthBoundary = 510, kHalfWidth = 360, kSideMargin = 150;
// Draws per group when picking the first fish, and when refilling.
constexpr int kBeginDraws = 5, kRefillDraws = 20;

bool Contains(const std::vector<engine::Node*>& picked, const engine::Node* fish) {
  for (const engine::Node* n : picked)
    if (n == fish) return true;
  return false;
}

// Up to `count` distinct fish of the group, in draw order.
std::vector<engine::Node*> Pick(const std::vector<engine::Ref<engine::Node>>& group, int count, int draws) {
  // A repeated or missing fish still uses up a draw, so the result can be shorter than asked: a
  // group of one fish asked for two gives one.
  std::vector<engine::Node*> picked;
  for (int draw = 0; draw < draws && static_cast<int>(picked.size()) < count && !group.empty(); ++draw) {
    engine::Node* fish =
        group[static_cast<size_t>(fish_random::Inclusive(0, static_cast<int>(group.size()) - 1))].Get();
    if (fish && !Contains(picked, fish)) picked.push_back(fish);
  }
  return picked;
}

}  // namespace

float BgFishManager::BoundaryFor(float w, float h) {
  // The two cases meet at the design aspect, where the second formula gives 360 + 150 = 510 as
  // well. At twice that aspect the boundary is 720 + 150 = 870.
  if (w / h < engine::ScreenShape::kDesignAspect) return kMatchWidthBoundary;
  return (w / h) * kHalfWidth / engine::ScreenShape::kDesignAspect + kSideMargin;
}

void BgFishManager::Start() {
  float w = 720, h = 1280;
  if (engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr) {
    w = static_cast<float>(ui->scaler().pixelWidth());
    h = static_cast<float>(ui->scaler().pixelHeight());
  }
  widthBoundary = BoundaryFor(w, h);
  engine::Log::Info("widthBoundary " + std::to_string(widthBoundary));
  // Every fish waits out of sight at first; only the picked ones come in.
  for (const auto& fish : mFishs_L) restL_.push_back(fish ? fish->localPosition().y : 0);
  for (const auto& fish : mFishs_R) restR_.push_back(fish ? fish->localPosition().y : 0);
  // Park reads the heights through RestY, so both rest lists must be complete before the first
  // fish is moved. Missing fish got a 0 there, which keeps the indexes of both lists aligned.
  for (const auto& fish : mFishs_L)
    if (fish) Park(fish.Get(), true);
  for (const auto& fish : mFishs_R)
    if (fish) Park(fish.Get(), false);
  if (!mFishs_L.empty()) Begin();
}

float BgFishManager::RestY(const engine::Node* fish) const {
  for (size_t i = 0; i < mFishs_L.size(); ++i)
    if (mFishs_L[i] == fish) return restL_[i];
  for (size_t i = 0; i < mFishs_R.size(); ++i)
    if (mFishs_R[i] == fish) return restR_[i];
  return 0;
}

void BgFishManager::Begin() {
  // One side sends two fish and the other one, three in all. The delay runs on from the left loop
  // into the right one, so they start after 0, 5 and 10 seconds.
  const bool twoFromLeft = fish_random::Coin();
  const std::vector<engine::Node*> left = Pick(mFishs_L, twoFromLeft ? 2 : 1, kBeginDraws);
  const std::vector<engine::Node*> right = Pick(mFishs_R, twoFromLeft ? 1 : 2, kBeginDraws);
  float delay = 0;
  for (engine::Node* fish : left) {
    StartFish(fish, true, delay);
    delay += kStartGap;
  }
  for (engine::Node* fish : right) {
    StartFish(fish, false, delay);
    delay += kStartGap;
  }
}

void BgFishManager::StartFish(engine::Node* fish, bool fromLeft, float delay) {
  // Taken from the recorded height, not the current one, so the drift of earlier crossings does
  // not add up.
  const float restY = RestY(fish);
  const float x = fromLeft ? fish_random::Uniform(-widthBoundary - kEntrySpread, -widthBoundary)
                           : fish_random::Uniform(widthBoundary, widthBoundary + kEntrySpread);
  // Placed before the delay has passed, so a fish still waiting to start no longer counts as
  // parked and Refill will not pick it. With a boundary of 510, a left fish starts between -610
  // and -510.
  fish->SetLocalPosition({x, restY, 0});
  const engine::Vec3 to{fromLeft ? widthBoundary : -widthBoundary,
                        restY + static_cast<float>(fish_random::Inclusive(-kDrift, kDrift - 1)), 0};
  const float seconds = static_cast<float>(fish_random::Inclusive(kMinSeconds, kMaxSeconds));
  const engine::AnimationCurve* curve = animationCurves.empty()
                                            ? nullptr
                                            : &animationCurves[static_cast<size_t>(fish_random::Inclusive(
                                                  0, static_cast<int>(animationCurves.size()) - 1))];
  // The routine keeps a pointer into animationCurves, so that vector must not be changed while
  // fish are crossing.
  StartRoutine(Cross(fish, fromLeft, delay, fish->localPosition(), to, seconds, curve));
}

engine::Routine BgFishManager::Cross(engine::Ref<engine::Node> fish, bool fromLeft, float delay, engine::Vec3 from,
                                     engine::Vec3 to, float seconds, const engine::AnimationCurve* curve) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  const double start = engine()->time().timeAsDouble;
  for (;;) {
    // Every crossing fish wakes on the same whole steps of game time, so that they move in
    // the same frames and the frames between them have nothing to repaint.
    const double now = engine()->time().timeAsDouble;
    // Rounds up to the next twelfth of a second: at 10.02 s, floor(120.24) + 1 = 121 steps, so the
    // fish wakes at about 10.083 s.
    const double next = (std::floor(now / kStepSeconds) + 1) * kStepSeconds;
    co_await engine::WaitSeconds{static_cast<float>(next - now)};
    engine::Node* node = fish.Get();
    if (!node) co_return;
    // Progress comes from the time passed, not from a count of steps, so a late frame does not
    // lengthen the crossing. The cap at 1 makes the last step end the loop.
    const float t = std::min(1.0f, static_cast<float>((engine()->time().timeAsDouble - start) / seconds));
    node->SetLocalPosition(engine::Vec3::Lerp(from, to, curve ? curve->Evaluate(t) : t));
    if (t >= 1) break;
  }
  // Parking comes before Refill, so that this fish is no longer counted as crossing and can be
  // drawn again itself.
  if (engine::Node* node = fish.Get()) Park(node, fromLeft);
  Refill();
}

void BgFishManager::Park(engine::Node* fish, bool fromLeft) {
  fish->SetLocalPosition({fromLeft ? -kParkX : kParkX, RestY(fish), 0});
}

bool BgFishManager::IsParked(const engine::Node* fish, bool fromLeft) const {
  const float x = fish->localPosition().x;
  return fromLeft ? x < -kParkedBeyond : x > kParkedBeyond;
}

int BgFishManager::Crossing() const {
  int crossing = 0;
  for (const auto& fish : mFishs_L)
    if (fish && !IsParked(fish.Get(), true)) ++crossing;
  for (const auto& fish : mFishs_R)
    if (fish && !IsParked(fish.Get(), false)) ++crossing;
  return crossing;
}

void BgFishManager::Refill() {
  int wanted = kSwimmers - Crossing();
  const int total = static_cast<int>(mFishs_L.size() + mFishs_R.size());
  for (int draw = 0; draw < kRefillDraws && wanted > 0 && total > 0; ++draw) {
    // One index runs over both lists, left first: with 4 left and 3 right fish, index 5 is the
    // right fish at 5 - 4 = 1.
    const int index = fish_random::Inclusive(0, total - 1);
    const bool fromLeft = index < static_cast<int>(mFishs_L.size());
    engine::Node* fish =
        (fromLeft ? mFishs_L[static_cast<size_t>(index)] : mFishs_R[static_cast<size_t>(index) - mFishs_L.size()])
            .Get();
    // A crossing fish costs a draw, so a refill may start fewer than wanted. StartFish unparks its
    // fish at once, so a later draw in this loop skips it.
    if (!fish || !IsParked(fish, fromLeft)) continue;
    StartFish(fish, fromLeft, 0);
    --wanted;
  }
}
