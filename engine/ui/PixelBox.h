#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Node;
class RectTransform;

// Places a node of an overlay by window pixels: box is measured from the window's top-left
// corner (its parent covers the window), pixelsPerUnit is the layer's scale.
RectTransform* PlaceInWindowPixels(Node* node, PixelRect box, float pixelsPerUnit);

}  // namespace engine
