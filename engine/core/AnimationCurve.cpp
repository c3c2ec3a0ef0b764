/*
 * Evaluates a curve through keys by cubic Hermite interpolation. The constructor and AddKey both
 * keep the keys in time order, which the binary search in Evaluate relies on; outside the key
 * range the curve holds its end values.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) : AnimationCurve(std::vector<Key>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order; AddKey likewise inserts after its
  // equals.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void AnimationCurve::AddKey(Key key) {
  auto at =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float time, const Key& k) { return time < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two returns above leave time strictly between the first and last key, so next is never
  // begin or end and both neighbours exist. At a time shared by several inner keys, the last one's
  // value wins.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite basis; tangents are slopes per unit of time, hence the span factor.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// Unit slopes at both ends make the cubic terms cancel, leaving exactly the input time.
AnimationCurve AnimationCurve::Linear() { return AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}}; }

// Flat tangents leave only the h01 term: at 0.25 the result is 0.15625, at 0.5 it is 0.5.
AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}}; }

}  // namespace engine
