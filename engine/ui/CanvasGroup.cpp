/*
 * Stores a subtree's alpha and interactability, and climbs the parents to tell whether a node's
 * controls may be used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  // Clamped before the comparison, so an overshooting tween marks nothing dirty once alpha is 1.
  alpha = Clamp01(alpha);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  MarkDirty();
}

void CanvasGroup::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  MarkDirty();
}

bool CanvasGroup::AllowsInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (const CanvasGroup* group = n->GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable_)
      return false;
  return true;
}

}  // namespace engine
