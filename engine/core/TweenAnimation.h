#pragma once

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

class IColored;

// A prebuilt tween on its node, configured by fields (a template builder sets them) and
// played forward (from -> to) or backward (to -> from).
class TweenAnimation : public Component {
 public:
  enum class Kind { LocalMove, Move, Scale, Rotate, Fade, Color, Float, Punch, PunchScale };

  Kind kind = Kind::LocalMove;
  Vec3 from, to;                     // positions, scales or Euler angles; `to` is the swing of a punch
  int vibrato = 10;                  // Punch / PunchScale: number of swings
  float fromValue = 0, toValue = 1;  // alpha for Fade, the value for Float
  engine::Color fromColor, toColor;
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  std::function<float(float)> customEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;  // play forward when it starts
  bool ignoreTimeScale = false;
  IColored* colorTarget = nullptr;         // Fade / Color: default is the node's IColored component
  std::function<void(float)> floatSetter;  // Float
  // Fired whenever a play in either direction reaches its end.
  Event<> onComplete;

  // From the current position towards `to`; from the start when already at the end.
  void PlayForward();
  // From the current position towards `from`; from the end when already at the start.
  void PlayBackwards();
  // From the start, forward.
  void Restart();
  void Pause();
  // Jump to the end of the current direction.
  void Complete();
  bool IsPlaying() const;
  bool IsBackwards() const;
  // Seconds of one loop or of all of them (infinity when endless); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // The underlying tween (built on first use).
  Tween tween();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  Tween tween_;
};

}  // namespace engine
