#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

// Diagnostic overlay: the frames drawn per second of real time, measured over intervals of
// f_UpdateInterval seconds, in yellow in the window's top-left corner. Off unless the app
// is asked for it.
class ShowFPS : public Component {
 public:
  static constexpr float kFontPixels = 60;
  static constexpr float kLeft = 100, kTop = 100, kBox = 1000;  // window pixels

  float f_UpdateInterval = 0.5f;
  float f_LastInterval = 0;
  int i_Frames = 0;
  float f_Fps = 0;

  // "FPS:" and the rate with two decimals.
  static std::string Label(float fps);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Ref<Text> text_;
};

}  // namespace engine
