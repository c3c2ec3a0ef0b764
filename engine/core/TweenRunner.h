#pragma once

#include <memory>
#include <vector>

namespace engine {

class Object;
class TweenCore;

// Advances every free-standing tween of one engine during the tween phase. Tweens added
// during the phase start on the next one; killed ones are removed after it.
class TweenRunner {
 public:
  ~TweenRunner();
  void Add(std::shared_ptr<TweenCore> tween);
  // The tween phase; returns whether any tween advanced (the scene then needs a redraw).
  bool Update(float dt, float unscaledDt);
  int KillTarget(const Object* target, bool complete);
  int KillAll(bool complete);
  int CountTarget(const Object* target) const;
  // Tweens the next tween phase advances: neither killed, finished nor paused. A paused tween
  // moves nothing, so it must not keep the loop awake.
  size_t ActiveCount() const;

 private:
  void Compact();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;
  bool updating_ = false;
};

}  // namespace engine
