#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in one column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
