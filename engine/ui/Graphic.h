#pragma once

#include "engine/core/Color.h"
#include "engine/core/IColored.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Something drawn in a UI rect with a tint: the base of Image, Text and ParticleSystem. It draws only on a
// node with a RectTransform (the template builder always adds one). Fade and colour tweens
// drive it through IColored; every change asks for a redraw.
class Graphic : public UiBehaviour, public IColored {
 public:
  enum class Type { Image, Text, Particles };

  Type graphicType() const { return type_; }

  Color color() const { return color_; }
  Color GetColor() const override { return color_; }
  void SetColor(const Color& color) override;
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

  // Whether pointer hits stop at this graphic (false: they pass through to what is behind).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

 protected:
  Graphic(Type type, bool raycastTarget) : UiBehaviour(UiKind::Graphic), type_(type), raycastTarget_(raycastTarget) {}

 private:
  Type type_;
  Color color_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
