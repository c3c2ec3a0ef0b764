/*
 * Advances the tweens it shares ownership of and drops the ones that are done. While Update walks
 * tweens_, Add writes to added_ and kills only set a flag, so the list keeps its size until
 * Compact runs after the walk. The added tweens join last and first advance in the next Update.
 */
#include "engine/core/TweenRunner.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TweenCore.h"

namespace engine {

TweenRunner::~TweenRunner() {
  tweens_.clear();
  added_.clear();
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

bool TweenRunner::Update(float dt, float unscaledDt) {
  bool moved = false;
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];  // a callback may kill and drop it
    if (tween->inSequence || tween->killed) continue;
    tween->Advance(tween->ignoreTimeScale ? unscaledDt : dt);
    moved = moved || tween->moved;
  }
  updating_ = false;
  Compact();
  // A tween killed while still in added_ moves over as well; the next Update skips it and then
  // removes it.
  for (auto& tween : added_) tweens_.push_back(std::move(tween));
  added_.clear();
  return moved;
}

void TweenRunner::Compact() {
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
    return t->killed || t->inSequence || (t->completed && t->autoKill);
  });
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  auto killIn = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Kill runs callbacks that may add a tween and reallocate the list, hence the index and the
      // copied pointer instead of an iterator.
      std::shared_ptr<TweenCore> t = list[i];
      if (t->target() == target && !t->killed && !t->inSequence) {
        t->Kill(complete);
        ++killed;
      }
    }
  };
  killIn(tweens_);
  killIn(added_);
  if (!updating_) Compact();
  return killed;
}

int TweenRunner::KillAll(bool complete) {
  int killed = 0;
  // Completing may start new tweens; those survive (they were not there to be killed).
  auto list = tweens_;
  list.insert(list.end(), added_.begin(), added_.end());
  for (auto& t : list)
    if (!t->killed && !t->inSequence) {
      t->Kill(complete);
      ++killed;
    }
  // Compacting during Update would shift entries under its index; Update compacts by itself once
  // its walk ends.
  if (!updating_) Compact();
  return killed;
}

int TweenRunner::CountTarget(const Object* target) const {
  int n = 0;
  // Both lists count, so a tween started by a callback during Update shows up at once.
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (t->target() == target && !t->killed && !t->inSequence && !(t->completed && t->autoKill)) ++n;
  return n;
}

size_t TweenRunner::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &added_})
    for (const auto& t : *list)
      if (!t->killed && !t->inSequence && !t->paused && !(t->completed && t->autoKill)) ++n;
  return n;
}

}  // namespace engine
