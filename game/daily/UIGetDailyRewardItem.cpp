/*
 * Makes the floating reward label and runs its one animation. Create fills in the number and
 * starts the rise, and the label destroys its own node at the end, so a caller has nothing to
 * remove and should not keep the returned pointer.
 */
#include "game/daily/UIGetDailyRewardItem.h"

#include <string>

#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"

UIGetDailyRewardItem* UIGetDailyRewardItem::Create(engine::Node* parent, engine::Vec3 position, int rewardnum) {
  engine::Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  UIGetDailyRewardItem* item = node ? node->GetComponent<UIGetDailyRewardItem>() : nullptr;
  if (!item) return nullptr;
  node->SetLocalPosition(position);
  node->SetLocalScale({1, 1, 1});
  if (engine::Text* text = item->textNum.Get()) text->SetText("+" + std::to_string(rewardnum));
  // Comes after the position is set, since the rise counts from it: a label placed at y = 10 ends
  // at 100.
  item->ShowAndDespaire();
  return item;
}

void UIGetDailyRewardItem::ShowAndDespaire() {
  engine::Node* label = node();
  engine::Ref<engine::Node> self(label);
  engine::Tween::LocalMoveY(label, label->localPosition().y + Rise, RiseSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (engine::Node* done = self.Get()) done->Destroy();
      });
}
