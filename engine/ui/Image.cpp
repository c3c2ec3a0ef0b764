/*
 * Holds the setters for how an image is drawn. Each one returns early when the value is unchanged
 * and otherwise stores it and marks the image dirty, so setting the same value every frame asks
 * for no redraw. SetNativeSize() differs: it changes the node's rect and leaves the image's own
 * fields alone.
 */
#include "engine/ui/Image.h"

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::string path) {
  if (path == sprite_) return;
  sprite_ = std::move(path);
  MarkDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  MarkDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.2 on an already full image changes nothing.
  amount = Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  MarkDirty();
}

void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  MarkDirty();
}

void Image::SetPreserveAspect(bool on) {
  if (on == preserveAspect_) return;
  preserveAspect_ = on;
  MarkDirty();
}

void Image::SetSliceBorder(SliceBorder border) {
  if (border == slice_) return;
  slice_ = border;
  MarkDirty();
}

void Image::SetTileSize(Vec2 size) {
  if (size == tileSize_) return;
  tileSize_ = size;
  MarkDirty();
}

void Image::SetDrawAtRest(bool on) {
  if (on == drawAtRest_) return;
  drawAtRest_ = on;
  MarkDirty();
}

bool Image::SetNativeSize() {
  const auto size = Resources::SpriteSize(sprite_);
  RectTransform* rt = RectTransform::Of(node());
  // The rect keeps its size when either one is missing.
  if (!size || !rt) return false;
  rt->SetSize({size->width, size->height});
  return true;
}

}  // namespace engine
