#pragma once

#include "game/foundation/Singleton.h"

// Remembers in which frame the back key went down, so that every active view sees the same
// press in the same frame's per-frame step.
class BackKeyLatch : public Singleton<BackKeyLatch> {
 public:
  // Whether the back key went down in the current frame.
  bool WentDown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  long pressedFrame_ = -1;
  int token_ = 0;
};
