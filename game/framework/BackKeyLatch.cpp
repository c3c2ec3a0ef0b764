#include "game/framework/BackKeyLatch.h"

#include "engine/core/Engine.h"

bool BackKeyLatch::WentDown() const {
  const engine::Engine* owner = engine();
  return owner && pressedFrame_ == owner->time().frameCount;
}

void BackKeyLatch::Awake() {
  engine::Engine* owner = engine();
  if (!owner) return;
  token_ = owner->onBackKey.Add([this, owner] {
    // A press between frames (a test, or a backend that reports outside the loop) belongs to
    // the next frame; a press in the input phase belongs to this one.
    pressedFrame_ = owner->inFrame() ? owner->time().frameCount : owner->time().frameCount + 1;
  });
}

void BackKeyLatch::OnDestroy() {
  if (engine::Engine* owner = engine(); owner && token_) owner->onBackKey.Remove(token_);
  token_ = 0;
}
