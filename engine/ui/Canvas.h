#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// How a layer maps its nodes to the window.
enum class CanvasMode {
  Overlay,  // design units on the screen, drawn in hierarchy order
  World,    // a 3D space seen through a simple perspective, drawn far to near by depth
};

// A drawing layer. Layers are drawn by sorting order (ties: the order they were enabled);
// inside a layer nodes draw in hierarchy order. A canvas below another canvas belongs to the
// outer layer unless it overrides the sorting (a card lifted above its neighbours, say).
// A top-level overlay canvas is sized to the window in design units and kept at the origin.
class Canvas : public UiBehaviour {
 public:
  Canvas() : UiBehaviour(UiKind::Canvas) {}

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on);
  CanvasMode mode() const { return mode_; }
  void SetMode(CanvasMode mode);
  // World mode: distance from the eye to the z = 0 plane in design units; a node at depth z
  // is scaled by focal / (focal + z) towards the window centre.
  float perspectiveFocal() const { return perspectiveFocal_; }
  void SetPerspectiveFocal(float focal);

  // Whether this canvas starts a layer of its own (top-level, or overriding its sorting).
  bool IsLayerRoot() const;
  // Enable order, the tie-break between equal sorting orders.
  long enableSerial() const { return enableSerial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasMode mode_ = CanvasMode::Overlay;
  float perspectiveFocal_ = 1000;
  long enableSerial_ = 0;
};

}  // namespace engine
