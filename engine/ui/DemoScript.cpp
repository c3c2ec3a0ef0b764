/*
 * Builds the test overlay once at Awake, as a box placed in window pixels with a stretched label
 * inside; without a UI system it builds nothing.
 */
#include "engine/ui/DemoScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/PixelBox.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void DemoScript::Awake() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  if (!ui) return;
  const float scale = ui->scaler().scale();
  // An existing rect is kept as it is; only a node without one is stretched.
  if (!RectTransform::Of(node())) node()->AddComponent<RectTransform>()->Stretch();
  Node* area = node()->AddChild("ClickHere");
  const float width = static_cast<float>(ui->scaler().pixelWidth());
  PlaceInWindowPixels(area, {width / 2 - kWidth / 2, kTop, kWidth, kHeight}, scale);
  auto* box = area->AddComponent<Image>();
  box->SetColor(guiSkin.textArea.background);
  box->SetRaycastTarget(false);
  Node* label = area->AddChild("Text");
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>();
  text->SetText("Click Here");
  // Dividing by the scale cancels the later multiplication: 20 pixels at scale 2 are set as 10
  // units.
  text->SetFontSize(guiSkin.textArea.fontPixels / scale);
  text->SetColor(guiSkin.textArea.text);
  text->SetRaycastTarget(false);
}

}  // namespace engine
