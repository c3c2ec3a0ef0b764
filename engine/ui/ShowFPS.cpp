/*
 * Counts its own Update calls and turns them into a rate once more than f_UpdateInterval of real
 * time has passed. Awake builds the label, Start opens the first interval, and Update rewrites the
 * text only when an interval closes.
 */
#include "engine/ui/ShowFPS.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/PixelBox.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::string ShowFPS::Label(float fps) {
  char text[32];
  std::snprintf(text, sizeof text, "FPS:%.2f", fps);
  return text;
}

void ShowFPS::Awake() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  const float scale = ui ? ui->scaler().scale() : 1;
  // The overlay covers its layer; its label is placed in window pixels from the top-left.
  if (!RectTransform::Of(node())) node()->AddComponent<RectTransform>()->Stretch();
  Node* label = node()->AddChild("FPS");
  PlaceInWindowPixels(label, {kLeft, kTop, kBox, kBox}, scale);
  Text* text = label->AddComponent<Text>();
  // Dividing by the scale cancels it: at scale 2 the 60 pixel font is 30 design units.
  text->SetFontSize(kFontPixels / scale);
  text->SetColor(Color::FromRgba(0xFFEB04FF));
  text->SetAlignment(TextAlign::UpperLeft);
  text->SetRaycastTarget(false);  // an overlay: taps go through to the game
  text->SetText(Label(f_Fps));
  text_ = text;
}

void ShowFPS::Start() {
  f_LastInterval = engine()->time().realtimeSinceStartup;
  i_Frames = 0;
}

void ShowFPS::Update() {
  ++i_Frames;
  const float now = engine()->time().realtimeSinceStartup;
  if (now <= f_LastInterval + f_UpdateInterval) return;
  // Divides by the time really elapsed, not the nominal interval: 31 frames in 0.52 s show as
  // 59.62.
  f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
  i_Frames = 0;
  f_LastInterval = now;
  if (Text* text = text_.Get()) text->SetText(Label(f_Fps));
}

}  // namespace engine
