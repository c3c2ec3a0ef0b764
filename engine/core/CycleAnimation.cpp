/*
 * Swings single properties of nodes on sine waves around captured rest values. Play captures the
 * rest pose and sets the speed, Update advances the clock, and Apply writes rest plus wave to each
 * target. Stop uses the same Apply with the wave at zero to restore the pose. The rest values are
 * matched to the channels by index.
 */
#include "engine/core/CycleAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Scale and position channels drive one axis of a vector: which vector, and which axis.
bool IsScale(CycleAnimation::Property p) {
  return p == CycleAnimation::Property::ScaleX || p == CycleAnimation::Property::ScaleY;
}
float& Axis(Vec3& v, CycleAnimation::Property p) {
  return (p == CycleAnimation::Property::ScaleX || p == CycleAnimation::Property::PositionX) ? v.x : v.y;
}

float Read(const Node& node, CycleAnimation::Property property) {
  if (property == CycleAnimation::Property::RotationZ) {
    const float z = node.localEulerAngles().z;
    // Maps the angle to a signed one, so a rest of 350 degrees reads as -10.
    return z > 180 ? z - 360 : z;
  }
  Vec3 v = IsScale(property) ? node.localScale() : node.localPosition();
  return Axis(v, property);
}

void Write(Node& node, CycleAnimation::Property property, float value) {
  if (property == CycleAnimation::Property::RotationZ) {
    // Replaces the whole local rotation, so the x and y angles become 0.
    node.SetLocalRotation(Quat::Euler(0, 0, value));
    return;
  }
  // Reads the whole vector back first, so channels on the other axes of the same node keep their
  // values.
  Vec3 v = IsScale(property) ? node.localScale() : node.localPosition();
  Axis(v, property) = value;
  if (IsScale(property))
    node.SetLocalScale(v);
  else
    node.SetLocalPosition(v);
}

}  // namespace

void CycleAnimation::Play(const std::string& name, float speed) {
  if (name != clipName) {
    Log::Warning("CycleAnimation: no clip named \"" + name + "\" (this one is \"" + clipName + "\")");
    return;
  }
  CaptureRest();
  speed_ = speed;
  playing_ = true;
}

void CycleAnimation::Stop() {
  playing_ = false;
  clock_ = 0;
  if (rest_.size() == channels.size()) Apply();
}

void CycleAnimation::CaptureRest() {
  // Matching sizes mean the pose is already captured; replaying mid-swing must not take a swung
  // pose as rest.
  if (rest_.size() == channels.size()) return;
  rest_.resize(channels.size());
  for (size_t i = 0; i < channels.size(); ++i) {
    const Node* target = channels[i].target.Get();
    rest_[i] = target ? Read(*target, channels[i].property) : 0;
  }
}

void CycleAnimation::Update() {
  if (!playing_ || speed_ == 0) return;
  const Time& time = engine()->time();
  // Advances even when the step check below skips the write, so the next pose lands where the
  // clock really is.
  clock_ += time.deltaTime * speed_;
  if (stepSeconds > 0) {
    // With a step of 0.1 s, game times 0.25 and 0.29 both give step 2 and write once; 0.31 gives
    // step 3 and writes again.
    const long step = static_cast<long>(std::floor(time.timeAsDouble / stepSeconds));
    if (step == lastStep_) return;
    lastStep_ = step;
  }
  Apply();
}

void CycleAnimation::Apply() {
  for (size_t i = 0; i < channels.size(); ++i) {
    const Channel& c = channels[i];
    Node* target = c.target.Get();
    if (!target || c.period <= 0) continue;
    // With period 2, phase 0 and clock 0.5 the sine is 1, so the value is rest plus the full
    // amplitude.
    const float wave = playing_ ? std::sin(2 * kPi * (clock_ / c.period + c.phase)) : 0;
    Write(*target, c.property, rest_[i] + c.amplitude * wave);
  }
}

void CycleAnimation::OnDestroy() { playing_ = false; }

}  // namespace engine
