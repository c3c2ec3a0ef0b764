/*
 * Derives one scale from the window size and the match rule, then uses it to convert points and
 * the safe area between pixels and canvas units. Configure has to run before SetSafeArea, because
 * it resets the safe area to the whole window.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// An exact 9:16 window takes Height: 1080x1920 gives 1382400 on both sides. 1080x2400 gives
// 1382400 < 1728000 and takes Width.
ScreenMatch CanvasScaler::AutoMatch(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return ScreenMatch::Height;
  // Compare w/h < 720/1280 without rounding.
  return static_cast<long long>(pixelWidth) * 1280 < static_cast<long long>(pixelHeight) * 720 ? ScreenMatch::Width
                                                                                               : ScreenMatch::Height;
}

void CanvasScaler::Configure(int pixelWidth, int pixelHeight, ScreenMatch match) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    Log::Warning("CanvasScaler: unusable window size " + std::to_string(pixelWidth) + "x" +
                 std::to_string(pixelHeight) + ", using 720x1280");
    pixelWidth = 720;
    pixelHeight = 1280;
  }
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  match_ = match;
  // 1080x2400 matched by width gives 1080 / 720 = 1.5, which makes the canvas 1600 units high.
  scale_ = match == ScreenMatch::Width ? pixelWidth / kDesignWidth : pixelHeight / kDesignHeight;
  safeArea_ = {0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

void CanvasScaler::SetSafeArea(PixelRect safeArea) {
  const float w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
  const float x0 = std::clamp(safeArea.x, 0.0f, w), y0 = std::clamp(safeArea.y, 0.0f, h);
  // The far edges are clamped from the near ones upwards, so the size cannot turn negative even
  // for an area wholly outside the window.
  const float x1 = std::clamp(safeArea.x + safeArea.w, x0, w), y1 = std::clamp(safeArea.y + safeArea.h, y0, h);
  safeArea_ = {x0, y0, x1 - x0, y1 - y0};
}

PixelRect CanvasScaler::safeAreaFromBottom() const {
  return {safeArea_.x, pixelHeight_ - (safeArea_.y + safeArea_.h), safeArea_.w, safeArea_.h};
}

Rect CanvasScaler::safeAreaDesign() const {
  const Vec2 topLeft = PixelToCanvas({safeArea_.x, safeArea_.y});
  const Vec2 bottomRight = PixelToCanvas({safeArea_.x + safeArea_.w, safeArea_.y + safeArea_.h});
  // Flipping y makes the lower pixel edge the smaller canvas y.
  return Rect::MinMax({topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y});
}

Vec2 CanvasScaler::PixelToCanvas(Vec2 pixel) const {
  return {(pixel.x - pixelWidth_ * 0.5f) / scale_, (pixelHeight_ * 0.5f - pixel.y) / scale_};
}

Vec2 CanvasScaler::CanvasToPixel(Vec2 canvas) const {
  return {pixelWidth_ * 0.5f + canvas.x * scale_, pixelHeight_ * 0.5f - canvas.y * scale_};
}

}  // namespace engine
