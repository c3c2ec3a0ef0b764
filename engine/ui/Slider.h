#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Image;

// A horizontal slider from 0 to 1: a press or a drag along its rect sets the value there. The
// fill image (filled horizontally) shows the value and the handle node (anchored at the left
// edge) sits at it.
// onValueChanged reports every real change.
class Slider : public UiBehaviour, public IPointerDownHandler, public IDragHandler {
 public:
  Slider() : UiBehaviour(UiKind::Other) {}

  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamps to 0..1 and notifies when the value changed.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  void SetFill(Image* fill);
  void SetHandle(Node* handle) { handle_ = handle; }

  void OnPointerDown(const PointerEvent& event) override { Follow(event); }
  void OnDrag(const PointerEvent& event) override { Follow(event); }

 private:
  void Follow(const PointerEvent& event);
  void Set(float value, bool notify);

  float value_ = 0;
  Ref<Image> fill_;
  Ref<Node> handle_;
};

}  // namespace engine
