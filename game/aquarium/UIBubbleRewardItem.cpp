/*
 * Makes a fish's reward bubble from its template and runs it until it goes. Create sets the fish
 * link and the start position before it calls Show, because the drift begins from wherever the
 * node then stands. A tap goes through BtnCollect, which asks the fish first and then calls
 * Delete.
 */
#include "game/aquarium/UIBubbleRewardItem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishRandom.h"

UIBubbleRewardItem* UIBubbleRewardItem::Create(engine::Node* parent, FishBase* fish) {
  if (!parent) return nullptr;
  engine::Node* made = engine::Resources::Instantiate(TemplatePath, parent);
  UIBubbleRewardItem* item = made ? made->GetComponent<UIBubbleRewardItem>() : nullptr;
  if (!item) {
    engine::Log::Warning("UIBubbleRewardItem.Create: the template has no bubble");
    return nullptr;
  }
  item->fishBase = fish;
  made->SetLocalPosition({static_cast<float>(fish_random::Inclusive(kMinX, kMaxX)), kStartY, 0});
  made->SetLocalScale(engine::Vec3::One());
  item->Show();
  return item;
}

void UIBubbleRewardItem::Show() {
  const float y = static_cast<float>(fish_random::Inclusive(kMinEndY, kMaxEndY));
  const float seconds = static_cast<float>(fish_random::Inclusive(kMinSeconds, kMaxSeconds));
  engine::Tween::LocalMoveY(node(), y, seconds).SetEase(engine::Ease::Linear);
}

void UIBubbleRewardItem::BtnCollect() {
  // Collecting deletes this bubble through its fish; a bubble whose fish is gone just goes.
  if (FishBase* fish = fishBase.Get()) fish->BtnCollectReward();
  Delete();
}

// A tap can ask for deletion twice, through the fish and then from BtnCollect, so a node already
// being destroyed is left alone.
void UIBubbleRewardItem::Delete() {
  if (!node()->destroying()) node()->Destroy();
}
