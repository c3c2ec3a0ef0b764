#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A custom easing curve given by keyframes (time, value, tangents), evaluated with cubic
// Hermite segments like the curves drawn in animation editors. Constant before the first and
// after the last key.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys);
  explicit AnimationCurve(std::vector<Key> keys);

  // Keys are kept sorted by time.
  void AddKey(Key key);
  const std::vector<Key>& keys() const { return keys_; }
  // The curve at time; 0 for an empty curve.
  float Evaluate(float time) const;

  // Straight line from (0, 0) to (1, 1).
  static AnimationCurve Linear();
  // Smooth step from (0, 0) to (1, 1) with flat ends.
  static AnimationCurve EaseInOut();

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
