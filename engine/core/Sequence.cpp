/*
 * Plays tweens and callbacks on one timeline that is itself a tween. The building calls place
 * items at times and stretch the duration, and are refused once the sequence has started. After
 * that, each Apply turns eased progress into a sequence time and moves there from the previous
 * one, forward or backward, firing the callbacks it crosses and driving the children to their
 * local times.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Same tolerance as a tween's ends: float frame times land a hair before an item's time.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

class Sequence::Core : public TweenCore {
 public:
  // Exactly one of tween and callback is set; the run loops dereference tween whenever callback is
  // empty.
  struct Item {
    float at = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
  };

  Core() { ease = Ease::Linear; }

  bool CanAdd(const char* what) const {
    if (started) {
      Log::Warning(std::string("Sequence.") + what + " after the sequence started; ignored");
      return false;
    }
    return true;
  }

  // The child's delay counts towards its span: appended at 2 with delay 0.5 and length 1, it
  // stretches the duration to 3.5 and leaves lastStart at 2 for Join.
  void AddTween(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this) return;
    if (tween->inSequence || tween->started || tween->killed) {
      Log::Warning("Sequence: a tween that already runs or sits in a sequence cannot be added; ignored");
      return;
    }
    float span = tween->delay + tween->FullDuration();
    if (!std::isfinite(span)) {
      Log::Warning("Sequence: a tween that loops forever cannot be added; ignored");
      return;
    }
    tween->inSequence = true;  // the runner lets go of it
    // Loops and backward play drive a child again after it completes, and Drive skips killed ones.
    tween->autoKill = false;
    at = std::max(at, 0.0f);
    items.push_back({at, tween, nullptr});
    lastStart = at;
    duration = std::max(duration, at + span);
  }

  void AddCallback(float at, std::function<void()> callback) {
    if (!callback) return;
    at = std::max(at, 0.0f);
    items.push_back({at, nullptr, std::move(callback)});
    duration = std::max(duration, at);
  }

  std::vector<Item> items;
  float lastStart = 0;

 protected:
  void Apply(float eased, int loopIndex) override {
    float to = std::clamp(eased, 0.0f, 1.0f) * duration;
    if (loopIndex != lastLoop && loopType != LoopType::Yoyo) {
      // A restarting loop puts every child back to its start before running again.
      for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && it->tween->started && !it->tween->killed) it->tween->Goto(0);
      previous = -1;
    }
    lastLoop = loopIndex;
    if (to >= previous)
      RunForward(previous, to);
    else
      RunBackward(previous, to);
    previous = to;
  }

 private:
  // Local time includes the child's delay. With delay 0.5 and local 0.3, an unstarted child is
  // left alone, while a started one is held at its start.
  void Drive(TweenCore& child, float local) {
    if (child.killed) return;
    float p = local - child.delay;
    if (p < 0) {
      if (!child.started) return;
      p = 0;
    }
    child.Goto(p);
  }

  void RunForward(float from, float to) {
    // Index loop: a callback may not add items (the sequence has started), but be safe.
    for (size_t i = 0; i < items.size() && !killed; ++i) {
      Item& item = items[i];
      if (item.callback) {
        // The window excludes its start and includes its end, so a callback at 1 fires on the step
        // from 0.9 to 1 and not on the next one. The initial previous of -1 lets a callback at 0
        // fire.
        if (from + kTimeEpsilon < item.at && item.at <= to + kTimeEpsilon) {
          auto callback = item.callback;
          callback();
        }
        continue;
      }
      TweenCore& child = *item.tween;
      if (to + kTimeEpsilon < item.at) continue;
      float span = child.delay + child.FullDuration();
      // A long step lands exactly on the child's end: at 1 with span 2, a jump to 5 gives local 2.
      float local = std::clamp(to - item.at, 0.0f, span);
      if (child.completed && local >= span) continue;  // already done
      Drive(child, local);
    }
  }

  void RunBackward(float from, float to) {
    // Runs in reverse order so that later items are undone before earlier ones.
    for (size_t n = items.size(); n-- > 0 && !killed;) {
      Item& item = items[n];
      if (item.callback) {
        if (to + kTimeEpsilon < item.at && item.at <= from + kTimeEpsilon) {
          auto callback = item.callback;
          callback();
        }
        continue;
      }
      TweenCore& child = *item.tween;
      // A child whose start was not passed before this step has nothing to undo.
      if (!child.started || from <= item.at) continue;
      float span = child.delay + child.FullDuration();
      Drive(child, std::clamp(to - item.at, 0.0f, span));
    }
  }

  float previous = -1;  // sequence time of the last apply; -1 before the first
  int lastLoop = 0;
};

Sequence::Sequence(std::shared_ptr<Core> core) : Tween(std::move(core)) {}

Sequence::Core* Sequence::sequence() const { return static_cast<Core*>(core_.get()); }

Sequence Sequence::Create() {
  auto core = std::make_shared<Core>();
  Engine* engine = Engine::Current();
  if (!engine) {
    Log::Error("Sequence created with no engine; it will not run");
    core->killed = true;
  } else {
    engine->tweens().Add(core);
  }
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
  if (core_ && sequence()->CanAdd("Append")) sequence()->AddTween(core_->duration, tween.shared());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (core_ && sequence()->CanAdd("Join")) sequence()->AddTween(sequence()->lastStart, tween.shared());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (core_ && sequence()->CanAdd("Insert")) {
    float keep = sequence()->lastStart;
    sequence()->AddTween(at, tween.shared());
    sequence()->lastStart = keep;  // Join still refers to the last appended item
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_ && sequence()->CanAdd("AppendInterval") && std::isfinite(seconds) && seconds > 0) {
    // Join now starts with the gap and Append after it: from duration 2, an interval of 1 gives 2
    // and 3.
    sequence()->lastStart = core_->duration;
    core_->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (core_ && sequence()->CanAdd("PrependInterval") && std::isfinite(seconds) && seconds > 0) {
    // Items, lastStart and duration shift together, which keeps Join and Append lined up with the
    // moved items.
    for (auto& item : sequence()->items) item.at += seconds;
    sequence()->lastStart += seconds;
    core_->duration += seconds;
  }
  return *this;
}

// Leaves lastStart alone, so a following Join still lines up with the last tween or interval, not
// with this callback.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (core_ && sequence()->CanAdd("AppendCallback")) sequence()->AddCallback(core_->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (core_ && sequence()->CanAdd("InsertCallback")) sequence()->AddCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
