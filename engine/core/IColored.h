#pragma once

#include "engine/core/Color.h"

namespace engine {

// Something with a colour a fade tween can drive (UI images and texts implement it).
class IColored {
 public:
  virtual ~IColored() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
