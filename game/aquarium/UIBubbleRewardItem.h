#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}  // namespace engine

class FishBase;

// A fish's rare bonus: a bubble that drifts down the aquarium screen until it is tapped,
// which collects the fish's reward.
class UIBubbleRewardItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIBubbleRewardItem";
  // It enters above the screen, somewhere across its width, and sinks to a random height.
  static constexpr int kMinX = -200, kMaxX = 199, kMinEndY = -100, kMaxEndY = 99, kMinSeconds = 6, kMaxSeconds = 9;
  static constexpr float kStartY = 800;

  engine::Ref<FishBase> fishBase;

  // Makes the bubble of fish under parent and starts its drift; null without a parent.
  static UIBubbleRewardItem* Create(engine::Node* parent, FishBase* fish);
  // Drifts down to its resting height.
  void Show();
  // The tap: collects the fish's reward and goes.
  void BtnCollect();
  void Delete();
};
