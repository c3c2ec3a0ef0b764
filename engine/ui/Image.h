#pragma once

#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Nine-slice borders in the sprite's own units (left, right, top, bottom).
struct SliceBorder {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SliceBorder&) const = default;
  bool Any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

// A sprite (by resource path) stretched over the node's rect, tinted by its colour. Without
// a sprite it draws a plain rectangle of its colour (dimming panels, hit areas).
class Image : public Graphic {
 public:
  Image() : Graphic(Type::Image, true) {}

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path);

  // Filled images show only part of the sprite (progress bars, radial timers).
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1].
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);

  // Fit the sprite's aspect inside the rect instead of stretching it.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);

  const SliceBorder& sliceBorder() const { return slice_; }
  void SetSliceBorder(SliceBorder border);

  // Above zero, the sprite repeats at this size (design units) from the rect's lower-left
  // corner instead of stretching over it; the tiles at the far edges are cut by the rect.
  Vec2 tileSize() const { return tileSize_; }
  void SetTileSize(Vec2 size);
  bool tiled() const { return tileSize_.x > 0 && tileSize_.y > 0; }

  // Always drawn from the picture made at the rect's size with every scale at 1, scaled to
  // what it covers: a sprite whose drawn size changes all the time (a fish swimming in depth)
  // shares one picture instead of making one per size.
  bool drawAtRest() const { return drawAtRest_; }
  void SetDrawAtRest(bool on);

  // Sizes the rect to the sprite's native size from the resource registry; false (and the
  // registry's warning) when the sprite has no known size.
  bool SetNativeSize();

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
  SliceBorder slice_;
  Vec2 tileSize_;
  bool drawAtRest_ = false;
};

}  // namespace engine
