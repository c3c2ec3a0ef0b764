#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/core/TweenCore.h"

namespace engine {

// A timeline of tweens, intervals and callbacks, itself a tween (it loops, eases linearly by
// default, and nests in other sequences). Tweens put in a sequence are taken over by it: they
// stop running on their own and start when the sequence reaches them.
class Sequence : public Tween {
 public:
  // A new empty sequence on the current engine.
  static Sequence Create();

  // After everything added so far.
  Sequence& Append(const Tween& tween);
  // At the start of the last appended item (runs alongside it).
  Sequence& Join(const Tween& tween);
  // At an absolute time.
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything added so far later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  class Core;
  explicit Sequence(std::shared_ptr<Core> core);
  Core* sequence() const;
};

}  // namespace engine
