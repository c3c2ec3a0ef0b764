#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/Callback.h"
#include "game/framework/QBFloatDialog.h"

namespace engine {
class Slider;
class Text;
class TweenAnimation;
}  // namespace engine

class UIButton;

// The age gate (never opened by this game): a slider picks the age, confirm stores it. Confirm
// with no age shakes the panel instead.
class QBAgeGate : public QBFloatDialog {
 public:
  static constexpr const char* TemplateName = "QBAgeGate";
  static constexpr const char* TemplatePath = "Prefabs/QBAgeGate";
  static constexpr int kMaxAge = 100;

  engine::Ref<engine::Slider> uiSlider;
  engine::Ref<UIButton> uiConfirmBtn;
  engine::Ref<UIButton> uiPriacyBtn;
  engine::Ref<engine::Text> uiAgeText;
  engine::Ref<engine::TweenAnimation> uiShakeAni;
  std::string priacyUrl;
  int age = 0;

  static void RegisterTemplate();
  // With the gate still on: the dialog under parent, confirmCallback after its close. Otherwise
  // confirmCallback at once.
  static void ShowAgeGate(engine::Node* parent, const std::string& priacyUrl, Callback<> confirmCallback);

  void OnSliderChanged(float value);
  void Confirm();
  void OpenPrivacy();

 protected:
  void Awake() override;
  void BeforeShow() override;
};
