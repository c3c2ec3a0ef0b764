#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Colours of the target graphic per button state (optional).
struct ColorTransition {
  Color normal = Color::White();
  Color pressed = Color::FromRgba(0xC8C8C8FF);
  Color disabled = Color::FromRgba(0xC8C8C880);
};

// A clickable control. Clicks reach onClick only while it is interactable, enabled, active
// and not inside a CanvasGroup that forbids interaction. Pressing shrinks the node to
// pressScale until release when the press-scale effect is on.
class Button : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Button() : UiBehaviour(UiKind::Other) {}

  Event<> onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // interactable, active and enabled, and allowed by every CanvasGroup above.
  bool IsInteractable() const;

  bool pressScaleEnabled() const { return pressScaleEnabled_; }
  void SetPressScaleEnabled(bool on);
  float pressScale() const { return pressScale_; }
  void SetPressScale(float scale) { pressScale_ = scale; }

  // Tints the graphic (the node's own one unless set) by state.
  void SetColorTransition(ColorTransition colors, Graphic* target = nullptr);
  void ClearColorTransition();

  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // Invokes onClick when interactable; subclasses add their effect (a click sound) first.
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  void Release();
  void ApplyColor();

  bool interactable_ = true;
  bool pressScaleEnabled_ = true;
  float pressScale_ = 0.92f;
  bool pressed_ = false;
  Vec3 restScale_ = Vec3::One();
  bool hasTransition_ = false;
  ColorTransition colors_;
  Ref<Graphic> target_;
};

}  // namespace engine
