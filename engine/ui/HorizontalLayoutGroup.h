#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace engine {

// Children in one row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
