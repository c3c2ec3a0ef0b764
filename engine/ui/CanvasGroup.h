#pragma once

#include "engine/core/IColored.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Alpha, raycast blocking and interactability for a whole subtree (dialog fades). Alphas of
// nested groups multiply. A fade tween drives it through IColored (only alpha is used).
class CanvasGroup : public UiBehaviour, public IColored {
 public:
  CanvasGroup() : UiBehaviour(UiKind::CanvasGroup) {}

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // False: nothing below takes pointer input (it passes through to what is behind).
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  // False: buttons and toggles below ignore clicks.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  // Whether every enabled group above (and on) node lets its controls be used.
  static bool AllowsInteraction(const Node* node);

  Color GetColor() const override { return Color::White().WithAlpha(alpha_); }
  void SetColor(const Color& color) override { SetAlpha(color.a); }

 private:
  float alpha_ = 1;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
};

}  // namespace engine
