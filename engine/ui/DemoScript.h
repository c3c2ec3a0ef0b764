#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The look of the test overlay's text area.
struct GuiSkin {
  struct TextArea {
    Color background = Color::FromRgba(0x202020D0);
    Color text = Color::White();
    float fontPixels = 20;
  } textArea;
};

// Test overlay: a text area holding "Click Here", 200 x 30 pixels, centred 50 pixels below the
// window's top edge, in the skin's text-area style.
class DemoScript : public Component {
 public:
  static constexpr float kWidth = 200, kHeight = 30, kTop = 50;

  GuiSkin guiSkin;

 protected:
  void Awake() override;
};

}  // namespace engine
