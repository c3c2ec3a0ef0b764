#pragma once

namespace engine {

// Easing curves: each maps progress t in [0, 1] to an eased progress, 0 at 0 and 1 at 1
// (Back and Elastic overshoot in between).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased value of t (clamped to [0, 1]) along the curve. Pure.
float EaseValue(Ease ease, float t);

// The name of a curve ("OutBack"), and the curve of a name; unknown names give Linear and
// false from TryParseEase.
const char* EaseName(Ease ease);
bool TryParseEase(const char* name, Ease& out);

}  // namespace engine
