/*
 * Builds tweens over nodes, coloured objects and plain setters, and passes the handle's settings
 * and controls on to a shared core. Each factory fills a TweenCore subclass and gives it to
 * Launch, which checks the duration, sets the target and registers the core with an engine. A
 * subclass settles its start values in Startup and writes to its target in Apply, so Apply depends
 * on Startup having run. Handle methods skip their work when there is no core, so chaining on an
 * empty handle has no effect.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/IColored.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// t is not clamped, so an overshooting ease goes past the end: Mix(0, 10, 1.2) is 12.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

float Add(float a, float b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of one value between a start (captured at start unless given) and an end.
template <class V>
class ValueTween : public TweenCore {
 public:
  // May be empty when hasFrom is set, as Float does; Startup then has no need of it.
  std::function<V()> get;
  std::function<void(const V&)> set;
  V start{};
  V end{};
  bool hasFrom = false;

  void SetFrom(float value) override { SetFromValue(value); }
  void SetFrom(Vec3 value) override { SetFromValue(value); }
  void SetFrom(Color value) override { SetFromValue(value); }

 protected:
  // A relative end can only be resolved once the start is known: start 5 with end 3 becomes 8. The
  // sum replaces end, so a second run would add start again.
  void Startup() override {
    if (!hasFrom && get) start = get();
    if (relative) end = Add(start, end);
  }
  void Apply(float eased, int loopIndex) override {
    // Incremental loops continue from the previous loop's end.
    float t = loopType == LoopType::Incremental ? eased + static_cast<float>(loopIndex) : eased;
    // With start 0 and end 10, the third incremental loop (loopIndex 2) at eased 0.5 has t 2.5 and
    // sets 25.
    if (set) set(Mix(start, end, t));
  }

 private:
  template <class U>
  void SetFromValue(const U& value) {
    // Chosen at compile time: a value of the tween's own type becomes the start, and any other
    // type goes to the base class, leaving start and hasFrom as they were.
    if constexpr (std::is_same_v<U, V>) {
      start = value;
      hasFrom = true;
      // A tween already under way shows its new start at once instead of waiting for the next
      // Apply.
      if (started && set) set(start);
    } else {
      TweenCore::SetFrom(value);
    }
  }
};

// Euler rotation; in Fast mode each angle turns at most half a circle.
class RotateTween : public ValueTween<Vec3> {
 public:
  RotateMode mode = RotateMode::Fast;

 protected:
  // The base runs first because the shortest way is measured from the captured start to the
  // resolved end. From 350 to 10 the difference is -340, corrected to 20, so end becomes 370 and
  // the angle moves forward 20 degrees. A full 720 turn shrinks to no turn at all.
  void Startup() override {
    ValueTween<Vec3>::Startup();
    if (mode != RotateMode::Fast) return;
    auto shortest = [](float from, float to) {
      // fmod keeps the sign of the difference and stays within 360 either way, so a single
      // correction is enough to reach -180 to 180.
      float d = std::fmod(to - from, 360.0f);
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      return from + d;
    };
    end = {shortest(start.x, end.x), shortest(start.y, end.y), shortest(start.z, end.z)};
  }
};

// A decaying swing around the start value that ends exactly on it.
class PunchTween : public TweenCore {
 public:
  Node* node = nullptr;
  bool scale = false;
  Vec3 punch;
  int vibrato = 10;

 protected:
  void Startup() override { start_ = scale ? node->localScale() : node->localPosition(); }
  // The sine makes vibrato full swings while the factor 1 - t shrinks them to nothing. With
  // vibrato 10 and t 0.025 the sine is at its first peak, so the offset is 0.975 of punch.
  void Apply(float eased, int) override {
    // Without the clamp an overshooting ease would make 1 - t negative and start the swing growing
    // again.
    float t = Clamp01(eased);
    float swing = std::sin(t * kPi * 2.0f * static_cast<float>(vibrato)) * (1.0f - t);
    Vec3 v = start_ + punch * swing;
    if (t >= 1) v = start_;
    if (scale)
      node->SetLocalScale(v);
    else
      node->SetLocalPosition(v);
  }

 private:
  Vec3 start_;
};

// Through waypoints, at constant speed along straight segments or a Catmull-Rom curve.
class PathTween : public TweenCore {
 public:
  Node* node = nullptr;
  bool local = false;
  PathType type = PathType::Linear;
  std::vector<Vec3> points;

 protected:
  // The current position becomes waypoint 0, so n given points make n segments. lengths_ holds the
  // running distance at each waypoint: stops at 0, 3 and 7 along a line give 0, 3, 7.
  void Startup() override {
    waypoints_.clear();
    waypoints_.push_back(local ? node->localPosition() : node->worldPosition());
    waypoints_.insert(waypoints_.end(), points.begin(), points.end());
    lengths_.assign(1, 0.0f);
    for (size_t i = 1; i < waypoints_.size(); ++i)
      lengths_.push_back(lengths_.back() + Vec3::Distance(waypoints_[i - 1], waypoints_[i]));
  }
  // Turns progress into a distance, finds the segment holding it and places the node within that
  // segment. With lengths 0, 3, 7 and eased 0.5, the distance is 3.5, which falls in segment 2 at
  // t = 0.5 / 4 = 0.125.
  void Apply(float eased, int) override {
    // With no points given there is only the start and no segment to index, so the node stays put.
    if (waypoints_.size() < 2) return;
    float total = lengths_.back();
    // An overshooting ease stops at the ends of the path, as there is nothing to follow beyond
    // them.
    float distance = Clamp01(eased) * total;
    size_t seg = 1;
    while (seg + 1 < waypoints_.size() && lengths_[seg] < distance) ++seg;
    // Straight distance between the two waypoints, for the curve as well, so t on a curve is
    // progress along the chord.
    float segLength = lengths_[seg] - lengths_[seg - 1];
    // Repeated waypoints make a segment of length zero; going straight to its end avoids dividing
    // by zero.
    float t = segLength > 0 ? (distance - lengths_[seg - 1]) / segLength : 1.0f;
    if (total <= 0) t = 1;
    Vec3 p = type == PathType::Linear ? Vec3::Lerp(waypoints_[seg - 1], waypoints_[seg], t) : CatmullRom(seg, t);
    if (local)
      node->SetLocalPosition(p);
    else
      node->SetWorldPosition(p);
  }

 private:
  // Gives p1 at t 0 and p2 at t 1, so neighbouring segments meet at their waypoint; p0 and p3 only
  // shape the bend. At either end of the path the absent neighbour is replaced by the end point
  // itself. seg must be at least 1.
  Vec3 CatmullRom(size_t seg, float t) const {
    const Vec3& p1 = waypoints_[seg - 1];
    const Vec3& p2 = waypoints_[seg];
    const Vec3& p0 = seg >= 2 ? waypoints_[seg - 2] : p1;
    const Vec3& p3 = seg + 1 < waypoints_.size() ? waypoints_[seg + 1] : p2;
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
  }
  std::vector<Vec3> waypoints_;
  std::vector<float> lengths_;
};

// A node or attached component decides the engine, even when another one is current. Null, a
// component without an engine and any other object fall back to the current engine, which may be
// null too.
Engine* EngineOf(const Object* object) {
  if (auto* node = dynamic_cast<const Node*>(object)) return &node->engine();
  if (auto* component = dynamic_cast<const Component*>(object))
    if (component->engine()) return component->engine();
  return Engine::Current();
}

Tween Launch(std::shared_ptr<TweenCore> core, float duration, const Object* target, const char* kind) {
  // The finite test also catches NaN, which would pass a plain check for negative values.
  if (!std::isfinite(duration) || duration < 0) {
    Log::Warning(std::string("Tween ") + kind + ": bad duration, using 0");
    duration = 0;
  }
  core->duration = duration;
  core->SetTarget(target);
  Engine* engine = EngineOf(target);
  if (!engine) {
    Log::Error(std::string("Tween ") + kind + " created with no engine; it will not run");
    // The handle stays valid for chaining, but IsActive reports false because the core is marked
    // killed.
    core->killed = true;
  } else {
    engine->tweens().Add(core);
  }
  return Tween(std::move(core));
}

// Returns a core that is already killed and is not registered with any engine, so callers can
// chain setters on the result without checking for null.
Tween Inert(const char* kind) {
  Log::Warning(std::string("Tween ") + kind + " without a target; nothing will move");
  struct Nothing : TweenCore {
    void Apply(float, int) override {}
  };
  auto core = std::make_shared<Nothing>();
  core->killed = true;
  return Tween(core);
}

// Leaves start unset: it comes from get in Startup, or earlier from From or Float.
template <class V>
std::shared_ptr<ValueTween<V>> MakeValue(std::function<V()> get, std::function<void(const V&)> set, V end) {
  auto core = std::make_shared<ValueTween<V>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->end = end;
  return core;
}

}  // namespace

// The lambdas hold a plain pointer, so they must not run once the node is gone. The node is also
// the target, which is how KillTarget finds the tween.
Tween Tween::Move(Node* node, Vec3 worldTarget, float duration) {
  if (!node) return Inert("Move");
  auto core = MakeValue<Vec3>([node] { return node->worldPosition(); },
                              [node](const Vec3& v) { node->SetWorldPosition(v); }, worldTarget);
  return Launch(core, duration, node, "Move");
}

Tween Tween::LocalMove(Node* node, Vec3 localTarget, float duration) {
  if (!node) return Inert("LocalMove");
  auto core = MakeValue<Vec3>([node] { return node->localPosition(); },
                              [node](const Vec3& v) { node->SetLocalPosition(v); }, localTarget);
  return Launch(core, duration, node, "LocalMove");
}

Tween Tween::LocalMoveX(Node* node, float x, float duration) {
  if (!node) return Inert("LocalMoveX");
  auto core = MakeValue<float>([node] { return node->localPosition().x; },
                               [node](const float& v) {
                                 // The whole position is read again for each write, so y and z
                                 // keep what others set meanwhile; an X and a Y tween can share a
                                 // node.
                                 Vec3 p = node->localPosition();
                                 p.x = v;
                                 node->SetLocalPosition(p);
                               },
                               x);
  return Launch(core, duration, node, "LocalMoveX");
}

Tween Tween::LocalMoveY(Node* node, float y, float duration) {
  if (!node) return Inert("LocalMoveY");
  auto core = MakeValue<float>([node] { return node->localPosition().y; },
                               [node](const float& v) {
                                 // Read afresh, as in LocalMoveX, so that x and z survive.
                                 Vec3 p = node->localPosition();
                                 p.y = v;
                                 node->SetLocalPosition(p);
                               },
                               y);
  return Launch(core, duration, node, "LocalMoveY");
}

Tween Tween::Scale(Node* node, Vec3 target, float duration) {
  if (!node) return Inert("Scale");
  auto core =
      MakeValue<Vec3>([node] { return node->localScale(); }, [node](const Vec3& v) { node->SetLocalScale(v); }, target);
  return Launch(core, duration, node, "Scale");
}

Tween Tween::Scale(Node* node, float uniformTarget, float duration) {
  return Scale(node, Vec3{uniformTarget, uniformTarget, uniformTarget}, duration);
}

Tween Tween::Rotate(Node* node, Vec3 eulerTarget, float duration, RotateMode mode) {
  if (!node) return Inert("Rotate");
  // Built directly because MakeValue would give a plain ValueTween without the shortest-way step.
  // Angles are mixed as numbers and turned into a quaternion on each write, which is what lets 0
  // to 720 spin twice in FastBeyond360.
  auto core = std::make_shared<RotateTween>();
  core->mode = mode;
  core->get = [node] { return node->localEulerAngles(); };
  core->set = [node](const Vec3& v) { node->SetLocalRotation(Quat::Euler(v)); };
  core->end = eulerTarget;
  return Launch(core, duration, node, "Rotate");
}

Tween Tween::Fade(IColored* target, float alpha, float duration) {
  if (!target) return Inert("Fade");
  auto core = MakeValue<float>([target] { return target->GetColor().a; },
                               [target](const float& a) {
                                 // Only alpha is replaced; the other channels are read on each
                                 // write, so colour changes made during the fade are kept.
                                 Color c = target->GetColor();
                                 c.a = a;
                                 target->SetColor(c);
                               },
                               alpha);
  // The cast yields null when the coloured thing is not an Object; the tween then has no target
  // and runs on the current engine.
  return Launch(core, duration, dynamic_cast<const Object*>(target), "Fade");
}

Tween Tween::ColorTo(IColored* target, Color color, float duration) {
  if (!target) return Inert("ColorTo");
  // Writes all four channels, so beside a Fade on the same target whichever is applied later
  // decides the alpha.
  auto core = MakeValue<Color>([target] { return target->GetColor(); },
                               [target](const Color& c) { target->SetColor(c); }, color);
  return Launch(core, duration, dynamic_cast<const Object*>(target), "ColorTo");
}

Tween Tween::Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
                  float duration) {
  if (!get || !set) return Inert("Fade");
  // get is copied into both lambdas, since the setter needs the present colour to keep its other
  // channels.
  auto core = MakeValue<float>([get] { return get().a; },
                               [get, set](const float& a) {
                                 Color c = get();
                                 c.a = a;
                                 set(c);
                               },
                               alpha);
  return Launch(core, duration, owner, "Fade");
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  if (!setter) return Inert("Float");
  auto core = MakeValue<float>(
      nullptr, [setter](const float& v) { setter(v); }, to);
  core->start = from;
  // There is no getter to capture from, so the start must count as given. With SetRelative the end
  // becomes from + to.
  core->hasFrom = true;
  return Launch(core, duration, nullptr, "Float");
}

Tween Tween::Punch(Node* node, Vec3 punch, float duration, int vibrato) {
  if (!node) return Inert("Punch");
  auto core = std::make_shared<PunchTween>();
  core->node = node;
  core->punch = punch;
  // Zero swings would hold the sine at 0 and nothing would move.
  core->vibrato = std::max(vibrato, 1);
  // Linear progress spaces the swings evenly; a later SetEase still replaces it.
  core->ease = Ease::Linear;
  return Launch(core, duration, node, "Punch");
}

Tween Tween::PunchScale(Node* node, Vec3 punch, float duration, int vibrato) {
  if (!node) return Inert("PunchScale");
  auto core = std::make_shared<PunchTween>();
  core->node = node;
  core->scale = true;
  core->punch = punch;
  core->vibrato = std::max(vibrato, 1);
  core->ease = Ease::Linear;
  return Launch(core, duration, node, "PunchScale");
}

Tween Tween::Path(Node* node, std::vector<Vec3> points, float duration, PathType type, bool local) {
  if (!node) return Inert("Path");
  auto core = std::make_shared<PathTween>();
  core->node = node;
  core->local = local;
  core->type = type;
  core->points = std::move(points);
  return Launch(core, duration, node, "Path");
}

// --- settings

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // Clears a curve set earlier, so the named ease is the only one left on the core.
    core_->customEase = nullptr;
  }
  return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (core_) core_->customEase = std::move(curve);
  return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
  // The lambda keeps its own copy of the curve, so the caller's may go away.
  if (core_) core_->customEase = [curve](float t) { return curve.Evaluate(t); };
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Negative, infinite and NaN delays all become 0.
  if (core_) core_->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1.
    core_->loops = loops < 0 ? -1 : std::max(loops, 1);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (core_) core_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (core_) core_->SetTarget(target);
  return *this;
}
Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}
Tween& Tween::From(float value) {
  if (core_) core_->SetFrom(value);
  return *this;
}
Tween& Tween::From(Vec3 value) {
  if (core_) core_->SetFrom(value);
  return *this;
}
Tween& Tween::From(Color value) {
  if (core_) core_->SetFrom(value);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

// --- control

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}
void Tween::Complete() {
  if (!core_ || core_->killed || core_->completed) return;
  // An endless tween has no end to jump to, so the call does nothing, even when it is playing
  // backwards.
  if (!std::isfinite(core_->FullDuration())) return;
  core_->Goto(core_->backwards ? 0 : core_->FullDuration());
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
void Tween::PlayForward() {
  if (!core_) return;
  core_->backwards = false;
  core_->paused = false;
  // Completion is cleared only if there is still way to go; a tween already at its end stays
  // complete.
  if (core_->position < core_->FullDuration()) core_->completed = false;
}
void Tween::PlayBackwards() {
  if (!core_) return;
  core_->backwards = true;
  core_->paused = false;
  // Mirrors PlayForward: at position 0 nothing is left to play backwards.
  if (core_->position > 0) core_->completed = false;
}
void Tween::Restart() {
  if (!core_ || core_->killed) return;
  core_->backwards = false;
  core_->paused = false;
  core_->delayElapsed = 0;
  core_->completed = false;
  // A tween that has not started has nothing to rewind, so a restart during the delay just begins
  // the delay again.
  if (core_->started) core_->Goto(0);
}
void Tween::Goto(float position) {
  if (core_) core_->Goto(position);
}

// With auto-kill off, a completed tween still counts as active because it can be replayed.
bool Tween::IsActive() const { return core_ && !core_->killed && !(core_->completed && core_->autoKill); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused && !core_->completed; }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? core_->FullDuration() : core_->duration;
}
float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0;
  // A zero duration has to return here, because fmod by 0 gives NaN.
  if (includeLoops || core_->duration <= 0) return core_->position;
  float local = std::fmod(core_->position, core_->duration);
  // The end of a loop reads as a full loop, not as 0: with duration 2, position 5 gives 1 and
  // position 4 gives 2.
  return local == 0 && core_->position > 0 ? core_->duration : local;
}

int Tween::KillTarget(const Object* target, bool complete) {
  // Looks in the target's own engine, which need not be the current one.
  Engine* engine = EngineOf(target);
  return engine ? engine->tweens().KillTarget(target, complete) : 0;
}
int Tween::KillAll(bool complete) {
  Engine* engine = Engine::Current();
  return engine ? engine->tweens().KillAll(complete) : 0;
}
int Tween::CountTarget(const Object* target) {
  Engine* engine = EngineOf(target);
  return engine ? engine->tweens().CountTarget(target) : 0;
}

}  // namespace engine
