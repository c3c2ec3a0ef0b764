/*
 * Holds a layer's drawing settings and keeps it registered with the UI system while enabled,
 * marking the UI dirty when a setting changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkDirty();
}

void Canvas::SetOverrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  MarkDirty();
}

void Canvas::SetMode(CanvasMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  MarkDirty();
}

void Canvas::SetPerspectiveFocal(float focal) {
  // The focal length is a factor and a divisor in the perspective, so zero or less becomes 1.
  if (focal <= 0) focal = 1;
  perspectiveFocal_ = focal;
  MarkDirty();
}

bool Canvas::IsLayerRoot() const {
  // Overriding wins whatever lies above; otherwise one ancestor with a Canvas is enough to join
  // that layer.
  if (overrideSorting_) return true;
  for (const Node* n = node() ? node()->parent() : nullptr; n; n = n->parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  if (UiSystem* system = ui()) enableSerial_ = system->RegisterCanvas(this);
  MarkDirty();
}

void Canvas::OnDisable() {
  if (UiSystem* system = ui()) system->UnregisterCanvas(this);
  MarkDirty();
}

}  // namespace engine
