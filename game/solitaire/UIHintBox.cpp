/*
 * Builds and times the frame that marks a hinted card or run. RegisterTemplate stores a builder,
 * Create instantiates it, places it above the parent's origin and sets the light's height, and
 * Delete starts a routine that destroys the node after a wait. SetHeight works through mLight,
 * which the template fills in as its last step.
 */
#include "game/solitaire/UIHintBox.h"

#include <memory>

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

constexpr float kLightWidth = 120;
// The frame hangs from its anchor 130 above the card's centre; the light's bottom edge sits
// 16 below the card's bottom, and the light grows upwards over a whole run.
constexpr float kLightBottom = -130 - 68 - 16;

}  // namespace

void UIHintBox::RegisterTemplate() {
  namespace ui = engine::ui;
  ui::RegisterTemplate(TemplatePath, [] {
    // The pair is made afresh for each build, so instances do not share pointers; the lambda in
    // Then holds it until mLight is set.
    auto parts = std::make_shared<std::pair<UIHintBox*, engine::Node*>>();
    return ui::Panel("UIHintBox")
        .Size(kLightWidth, 0)
        .Add<UIHintBox>(&parts->first)
        .Child(ui::Image("Light")
                   .Sprite("UI/Game/HintBox")
                   .Sliced({24, 24, 24, 24})
                   .Pivot(0.5f, 0)
                   .Pos(0, kLightBottom)
                   .Size(kLightWidth, 168)
                   .RaycastTarget(false)
                   .Bind(&parts->second))
        .Then([parts](engine::Node&) { parts->first->mLight = parts->second; });
  });
}

UIHintBox* UIHintBox::Create(engine::Node* parent, float height) {
  engine::Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  UIHintBox* box = node ? node->GetComponent<UIHintBox>() : nullptr;
  if (!box) return nullptr;
  if (auto* rect = engine::RectTransform::Of(node)) {
    // The light's bottom is 214 below this point, so at 130 - 214 = -84 from the card's centre: 16
    // under the bottom edge of a card 136 high, which is at -68.
    rect->SetAnchoredPosition({0, 130});
  } else {
    node->SetLocalPosition({0, 130, 0});
  }
  node->SetLocalScale(engine::Vec3::One());
  box->SetHeight(height);
  return box;
}

void UIHintBox::SetHeight(float height) {
  if (!mLight) return;
  if (auto* rect = engine::RectTransform::Of(mLight)) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

void UIHintBox::Delete(float deley, std::function<void()> cb) { StartRoutine(DeleteLater(deley, std::move(cb))); }

engine::Routine UIHintBox::DeleteLater(float deley, std::function<void()> cb) {
  co_await engine::WaitSeconds{deley};
  // cb runs while the frame still exists.
  if (cb) cb();
  node()->Destroy();
}
