#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/foundation/Callback.h"
#include "game/framework/UIItem.h"

// One choice of the theme screen: a design's picture with its in-use and lock marks. A tap
// reports the design's index to callBack.
class UIThemeItem : public UIItem {
 public:
  engine::Ref<engine::Node> mUse;   // shown on the design in use
  engine::Ref<engine::Node> mLock;  // shown on a design not unlocked
  int index = 0;                    // the design (0-based)
  Callback<int> callBack;

  // Takes the design and shows its picture.
  virtual void SetIndex(int designIndex) { index = designIndex; }
  void SetUse(bool inUse);
  void SetLock(bool locked);

 protected:
  // The item is its own button.
  void Awake() override;
};
