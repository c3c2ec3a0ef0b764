/*
 * Turns the component's fields into a single paused tween on first use and plays it in either
 * direction. The play calls build it if needed, move it to the opposite end when it has no way
 * left to go, reset the delay and let it run. Values, duration, loops and ease are read at build
 * time, so changing those fields later does not alter a built tween.
 */
#include "engine/core/TweenAnimation.h"

#include <cmath>
#include <limits>

#include "engine/core/IColored.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void TweenAnimation::Build() {
  // Builds once; a failed attempt leaves the handle empty, so the next call tries again.
  if (tween_.Valid()) return;
  Node* n = node();
  if (!n) return;
  IColored* colored = colorTarget;
  if ((kind == Kind::Fade || kind == Kind::Color) && !colored) colored = n->GetComponent<IColored>();
  switch (kind) {
    case Kind::LocalMove:
      tween_ = Tween::LocalMove(n, to, duration).From(from);
      break;
    case Kind::Move:
      tween_ = Tween::Move(n, to, duration).From(from);
      break;
    case Kind::Scale:
      tween_ = Tween::Scale(n, to, duration).From(from);
      break;
    case Kind::Rotate:
      // Angles run as given, so a full turn between from and to is not shortened away.
      tween_ = Tween::Rotate(n, to, duration, RotateMode::FastBeyond360).From(from);
      break;
    case Kind::Punch:
      tween_ = Tween::Punch(n, to, duration, vibrato);
      break;
    case Kind::PunchScale:
      tween_ = Tween::PunchScale(n, to, duration, vibrato);
      break;
    case Kind::Fade:
    case Kind::Color:
      if (!colored) {
        Log::Warning("TweenAnimation on '" + n->Path() + "' has nothing coloured to fade");
        return;
      }
      tween_ = kind == Kind::Fade ? Tween::Fade(colored, toValue, duration).From(fromValue)
                                  : Tween::ColorTo(colored, toColor, duration).From(fromColor);
      break;
    case Kind::Float: {
      auto setter = floatSetter;
      if (!setter) {
        Log::Warning("TweenAnimation on '" + n->Path() + "' has no float setter");
        return;
      }
      tween_ = Tween::Float(fromValue, toValue, duration, setter);
      break;
    }
  }
  // The target becomes this component, so KillTarget on the node no longer matches it. Auto-kill
  // is off so the tween can be replayed.
  tween_.SetTarget(this).SetDelay(delay).SetLoops(loops, loopType).SetAutoKill(false).SetUpdate(ignoreTimeScale);
  if (customEase)
    tween_.SetEase(customEase);
  else
    tween_.SetEase(ease);
  tween_.OnComplete([this] { onComplete.Invoke(); });
  // Building alone must not start playback, since tween() and Complete build too.
  tween_.Pause();
}

void TweenAnimation::PlayForward() {
  Build();
  TweenCore* core = tween_.core();
  if (!core || core->killed) return;
  if (core->position >= core->FullDuration()) {
    core->backwards = false;
    core->Goto(0);
  }
  core->delayElapsed = 0;
  tween_.PlayForward();
}

void TweenAnimation::PlayBackwards() {
  Build();
  TweenCore* core = tween_.core();
  if (!core || core->killed) return;
  core->backwards = true;
  if (core->position <= 0) {
    float end = core->FullDuration();
    // Infinity is no usable position, so an endless tween runs back from the end of its first
    // loop.
    core->Goto(std::isfinite(end) ? end : core->duration);
  }
  core->delayElapsed = 0;
  tween_.PlayBackwards();
}

void TweenAnimation::Restart() {
  Build();
  TweenCore* core = tween_.core();
  if (!core || core->killed) return;
  core->backwards = false;
  core->Goto(0);
  core->delayElapsed = 0;
  tween_.PlayForward();
}

void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Complete() {
  Build();
  tween_.Complete();
}

bool TweenAnimation::IsPlaying() const { return tween_.IsPlaying(); }

bool TweenAnimation::IsBackwards() const { return tween_.core() && tween_.core()->backwards; }

float TweenAnimation::Duration(bool includeLoops) const {
  if (!includeLoops) return duration;
  if (loops < 0) return std::numeric_limits<float>::infinity();
  // Counts 0 loops as 1, matching what SetLoops stores.
  return duration * static_cast<float>(loops < 1 ? 1 : loops);
}

Tween TweenAnimation::tween() {
  Build();
  return tween_;
}

void TweenAnimation::Start() {
  if (autoPlay) PlayForward();
}

// The completion callback holds this, so the tween must end with the component.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

}  // namespace engine
