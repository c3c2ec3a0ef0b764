#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The floating "+30" of a finished day, made from "Prefabs/UIGetDailyRewardItem": it rises
// and is gone in under a second.
class UIGetDailyRewardItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIGetDailyRewardItem";
  static constexpr float Rise = 90, RiseSeconds = 0.8f;

  engine::Ref<engine::Text> textNum;

  // The label "+rewardnum" under parent at the local position, already on its way up.
  static UIGetDailyRewardItem* Create(engine::Node* parent, engine::Vec3 position, int rewardnum);
  // Rises by 90 in 0.8 s, then destroys itself.
  void ShowAndDespaire();
};
