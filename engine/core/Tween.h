#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/TweenCore.h"

namespace engine {

class Node;
class Object;
class IColored;

enum class RotateMode {
  Fast,           // each angle takes the shortest way (at most 180 degrees)
  FastBeyond360,  // angles run as given, so 720 spins twice
};

enum class PathType {
  Linear,      // straight segments
  CatmullRom,  // a smooth curve through every point
};

// Handle to a running tween. The factories create a tween that starts playing at the next
// tween phase (after a delay if set) on the current engine; the setters chain:
//   Tween::LocalMove(card, {100, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ... });
// A tween drives its target node (or colour owner) and dies with it. Copies of a handle
// share the same tween; a default handle does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  // --- factories: every value runs from its current value (captured when the tween starts)
  static Tween Move(Node* node, Vec3 worldTarget, float duration);
  static Tween LocalMove(Node* node, Vec3 localTarget, float duration);
  // One axis of the local position; the other axes stay free for other tweens or code.
  static Tween LocalMoveX(Node* node, float x, float duration);
  static Tween LocalMoveY(Node* node, float y, float duration);
  static Tween Scale(Node* node, Vec3 target, float duration);
  static Tween Scale(Node* node, float uniformTarget, float duration);
  // Euler angles in degrees, of the local rotation.
  static Tween Rotate(Node* node, Vec3 eulerTarget, float duration, RotateMode mode = RotateMode::Fast);
  // Alpha (or the whole colour) of something coloured; the target is also what kills it.
  static Tween Fade(IColored* target, float alpha, float duration);
  static Tween ColorTo(IColored* target, Color color, float duration);
  // Fades through a getter and setter; owner (may be null) is the lifetime and kill target.
  static Tween Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
                    float duration);
  // An arbitrary float from -> to through a setter.
  static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  // Shakes the local position (or scale) by up to `punch` and settles back where it started;
  // vibrato is the number of back-and-forth swings.
  static Tween Punch(Node* node, Vec3 punch, float duration, int vibrato = 10);
  static Tween PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10);
  // Through each point in turn from the current position, in world (or local) space.
  static Tween Path(Node* node, std::vector<Vec3> points, float duration, PathType type = PathType::Linear,
                    bool local = false);

  // --- settings
  Tween& SetEase(Ease ease);
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // loops -1 repeats forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Whether the tween keeps its place when it completes (to be replayed); default removes it.
  Tween& SetAutoKill(bool autoKill);
  // The target value is an offset from the start value (move by, scale by, fade by).
  Tween& SetRelative(bool relative = true);
  // Advance on unscaled time (runs while timeScale is 0).
  Tween& SetUpdate(bool ignoreTimeScale);
  // The object KillTarget finds it by (factories set their node or colour owner).
  Tween& SetTarget(const Object* target);
  Tween& SetId(std::string id);
  // Start from this value instead of the current one (the value type must match the tween).
  Tween& From(float value);
  Tween& From(Vec3 value);
  Tween& From(Color value);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // After every loop but the last.
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control
  // Ends it; with complete it first jumps to the end and fires OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end (firing OnComplete).
  void Complete();
  void Pause();
  void Play();
  void PlayForward();
  void PlayBackwards();
  // Back to the start and playing forward.
  void Restart();
  // Puts it at a position in seconds (loops included).
  void Goto(float position);

  bool Valid() const { return static_cast<bool>(core_); }
  // Neither killed nor (auto-killed) complete.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop, or of every loop (infinity when endless); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Seconds played so far (of this loop, or of all).
  float Elapsed(bool includeLoops = true) const;
  TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<TweenCore>& shared() const { return core_; }

  // Kills every tween of the current engine driving target; returns how many.
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Tweens of the current engine driving target that are still active.
  static int CountTarget(const Object* target);

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
