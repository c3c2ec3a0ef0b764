#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"

class QBView;

// The view on top: the last screen or pop-up shown, handed back to the view below when a
// pop-up closes. Null at start.
class CurrentTopDialog : public Singleton<CurrentTopDialog> {
 public:
  engine::Ref<QBView> mCurrentTopDialog;
};
