#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace engine::testing {

// Records every pointer event it gets as "kind:node" lines, with drag deltas.
class PointerRecorder : public UiBehaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  explicit PointerRecorder(std::vector<std::string>* log) : UiBehaviour(UiKind::Other), log_(log) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent& e) override {
    Note("drag");
    deltas.push_back(e.delta);
  }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }

  std::vector<Vec2> deltas;

 private:
  void Note(const char* kind) { log_->push_back(std::string(kind) + ":" + node()->name()); }
  std::vector<std::string>* log_;
};

// A harness with a UI at 720 x 1280 (one pixel per design unit) and one canvas layer.
class UiScene : public ::testing::Test {
 protected:
  UiScene() : driver(harness), canvas(driver.ui().CreateCanvas("Canvas", 0)) { harness.RunFrame(); }

  // A box with an image: centre (x, y) in canvas units (origin at the window centre, y up).
  Node* Box(Node* parent, const std::string& name, float x, float y, float w, float h, bool raycast = true) {
    Node* node = parent->AddChild(name);
    auto* rt = node->AddComponent<RectTransform>();
    rt->SetSize({w, h});
    rt->SetAnchoredPosition({x, y});
    node->AddComponent<Image>()->SetRaycastTarget(raycast);
    return node;
  }
  PointerRecorder* Record(Node* node) { return node->AddComponent<PointerRecorder>(&events); }
  // Window pixel of a canvas point at this scene's 1:1 scale.
  static Vec2 Px(float x, float y) { return {360 + x, 640 - y}; }

  Harness harness;
  UiDriver driver;
  Node* canvas;
  std::vector<std::string> events;
};

}  // namespace engine::testing
