/*
 * Anchors the node's own rect to the safe area, expressed as fractions of the window.
 */
#include "engine/ui/BgParentAdapting.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void BgParentAdapting::AdaptiveScreen() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  RectTransform* rect = GetComponent<RectTransform>();
  if (!ui || !rect) return;
  const CanvasScaler& scaler = ui->scaler();
  const float width = static_cast<float>(scaler.pixelWidth()), height = static_cast<float>(scaler.pixelHeight());
  const PixelRect safe = scaler.safeAreaFromBottom();
  // Anchors count from the bottom: a 100-pixel notch atop a 2000-pixel window gives a maximum y of
  // 0.95.
  rect->SetAnchors({safe.x / width, safe.y / height}, {(safe.x + safe.w) / width, (safe.y + safe.h) / height});
}

}  // namespace engine
