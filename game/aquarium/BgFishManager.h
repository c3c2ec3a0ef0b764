#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}  // namespace engine

// The decorative fish of a table background: never more than three at a time cross from one
// side to the other behind the cards, each on an easing curve of its own, then wait out of
// sight until picked again. The template gives the fish (entering from the left or from the
// right), their resting heights and the curves.
class BgFishManager : public engine::Component {
 public:
  static constexpr int kSwimmers = 3;
  // Waiting fish are parked this far out; a fish beyond kParkedBeyond counts as parked.
  static constexpr float kParkX = 1000, kParkedBeyond = 999;
  // A crossing starts up to this far beyond its edge and takes kMinSeconds..kMaxSeconds.
  static constexpr float kEntrySpread = 100;
  static constexpr int kMinSeconds = 20, kMaxSeconds = 29, kDrift = 20;
  // The first three start this many seconds apart.
  static constexpr float kStartGap = 5;
  // Small, slow and far: they move (and beat their tails) in steps of this many seconds, so
  // that most frames of a card drag have no fish to repaint.
  static constexpr float kStepSeconds = 1.0f / 12;

  std::vector<engine::AnimationCurve> animationCurves;
  std::vector<engine::Ref<engine::Node>> mFishs_L;  // enter from the left, swim right
  std::vector<engine::Ref<engine::Node>> mFishs_R;  // enter from the right, swim left
  float widthBoundary = 0;

  // The boundary for a screen of w x h pixels.
  static float BoundaryFor(float w, float h);
  // How many fish are crossing now (not parked).
  int Crossing() const;

 protected:
  void Start() override;

 private:
  void Begin();
  void StartFish(engine::Node* fish, bool fromLeft, float delay);
  // One crossing, after the delay: eased from -> to over the seconds, shown in steps; then
  // the fish is parked and the manager refills.
  engine::Routine Cross(engine::Ref<engine::Node> fish, bool fromLeft, float delay, engine::Vec3 from, engine::Vec3 to,
                        float seconds, const engine::AnimationCurve* curve);
  void Park(engine::Node* fish, bool fromLeft);
  void Refill();
  float RestY(const engine::Node* fish) const;
  bool IsParked(const engine::Node* fish, bool fromLeft) const;

  std::vector<float> restL_, restR_;
};
