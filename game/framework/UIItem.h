#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

// Base of the items of a list view.
class UIItem : public engine::Component {
 public:
  // The item's content object.
  engine::Ref<engine::Node> mContent;

  // Shows or refreshes the item's state; nothing in the base.
  virtual void UpdateState(bool show) {}
};
