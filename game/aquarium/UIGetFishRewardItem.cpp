/*
 * Shows a short-lived reward label: Create places it, picks the icon for the kind, and starts a
 * rise whose end destroys the node, so callers need not clean up.
 */
#include "game/aquarium/UIGetFishRewardItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

UIGetFishRewardItem* UIGetFishRewardItem::Create(engine::Node* parent, engine::Vec3 position, int kind, int number) {
  if (!parent) return nullptr;
  engine::Node* made = engine::Resources::Instantiate(TemplatePath, parent);
  UIGetFishRewardItem* item = made ? made->GetComponent<UIGetFishRewardItem>() : nullptr;
  if (!item) {
    engine::Log::Warning("UIGetFishRewardItem.Create: the template has no reward label");
    return nullptr;
  }
  made->SetLocalPosition({position.x, position.y - kDropBelow, 0});
  made->SetLocalScale(engine::Vec3::One());
  // Kind 1 shows element 0 and kind 2 element 1; another kind hides both.
  for (size_t i = 0; i < item->mRewards.size(); ++i)
    if (engine::Node* icon = item->mRewards[i].Get()) icon->SetActive(static_cast<int>(i) == kind - 1);
  if (engine::Text* text = item->textNum.Get()) text->SetText("+" + std::to_string(number));
  const engine::Ref<engine::Node> ref(made);
  // Earned at y 200, the label starts at 190 and ends at 280.
  engine::Tween::LocalMoveY(made, position.y - kDropBelow + kRise, kSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([ref] {
        if (engine::Node* n = ref.Get()) n->Destroy();
      });
  return item;
}
