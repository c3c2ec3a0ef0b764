#pragma once

#include <vector>

#include "engine/ui/ScreenFitted.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Spreads objects horizontally on screens wider than the design: once created, each node's x
// is multiplied by how much wider than 9:16 the screen is (its depth becomes zero). Screens of
// 9:16 or taller are left as laid out.
class WideScreenAdaptation : public ScreenFitted {
 public:
  std::vector<Ref<Node>> objectsTransform;

  // Spreads the nodes by this screen aspect (width / height), from where they first stood.
  void Adapt(float aspect);

 protected:
  void Fit(UiSystem& ui) override;

 private:
  std::vector<Vec3> basePositions_;
};

}  // namespace engine
