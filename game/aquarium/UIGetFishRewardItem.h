#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// A "+n" label with the icon of what was paid, rising from where it was earned and fading
// away.
class UIGetFishRewardItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIGetFishRewardItem";
  static constexpr float kRise = 90, kSeconds = 0.8f, kDropBelow = 10;

  // Icons by reward kind: element 0 the rare kind, element 1 coins.
  std::array<engine::Ref<engine::Node>, 2> mRewards;
  engine::Ref<engine::Text> textNum;

  // Shows number of the kind (1 rare, 2 coins) at position under parent, rising, then gone.
  static UIGetFishRewardItem* Create(engine::Node* parent, engine::Vec3 position, int kind, int number);
};
