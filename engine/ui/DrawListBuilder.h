#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasScaler;
class Image;
class Node;
class ParticleSystem;
class Text;
class UiSystem;

// Walks the layers and turns active graphics into pixel draw commands. Also the layout pass
// (anchors, layout groups) and the pointer hit test, which walk the same tree the same way.
// Storage is reused from frame to frame: a steady scene rebuilds without allocating.
class DrawListBuilder {
 public:
  // Lays out every layer and, when list is given, emits its commands back to front.
  void Run(UiSystem& ui, const std::vector<Canvas*>& layers, DrawList* list);
  // The front-most raycast target under the window pixel. In a world layer the nearest hit
  // wins (through the same perspective it is drawn with). Needs a layout pass since the last
  // change.
  Node* HitTest(const std::vector<Canvas*>& layers, Vec2 pixel);

 private:
  struct Context {
    float alpha = 1;
    bool clipped = false;
    PixelRect clip;
    // The parent's rect size and pivot (zero and centre under a node without a rect).
    Vec2 parentSize;
    Vec2 parentPivot{0.5f, 0.5f};
  };

  void Visit(Node* node, const Context& parent, bool isLayerRoot);
  void EmitImage(const Image& image, const Node& node, Rect rect, const Context& context);
  void EmitText(const Text& text, const Node& node, Rect rect, const Context& context);
  // One sprite per live piece, in the node's frame.
  void EmitParticles(const ParticleSystem& system, const Node& node, const Context& context);
  DrawCommand& Next();
  // Pixel-space placement of a node's local rect: pivot point, axes' scales, rotation.
  struct Placement {
    PixelRect dest;
    float pivotX = 0.5f, pivotY = 0.5f;
    float rotationDegrees = 0;
    float scaleY = 1;  // pixels per design unit along the node's y axis
    float depth = 0;
    bool flipX = false;  // the node's axes are mirrored
  };
  bool Place(const Node& node, float x, float y, float w, float h, Placement& out) const;
  // The next command, a sprite of the image at the placement (the rest left at its defaults).
  DrawSprite& NextSprite(const Image& image, const Placement& place, Color color);
  // A tiled image: one sprite per tile, all cut to the image's own rect (whole, in pixels).
  void EmitTiles(const Image& image, const Node& node, Rect r, PixelRect whole, const Context& context);
  PixelRect Bounds(const Node& node, float x, float y, float w, float h) const;
  // Nearest world-layer target under the pixel (depth, then later in hierarchy order).
  void HitWorld(Node* node, Vec2 pixel, bool isLayerRoot, Node*& best, float& bestDepth) const;

  UiSystem* ui_ = nullptr;
  const CanvasScaler* scaler_ = nullptr;
  DrawList* list_ = nullptr;
  size_t used_ = 0;
  bool world_ = false;
  float focal_ = 1000;
  std::vector<float> depths_;        // depth per command of the current world layer
  std::vector<size_t> order_;        // scratch for the depth sort
  std::vector<DrawCommand> sorted_;  // scratch for the depth sort
};

}  // namespace engine
