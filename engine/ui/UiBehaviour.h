#pragma once

#include "engine/core/Component.h"

namespace engine {

class UiSystem;

// What the UI walks need to know about a component without a dynamic_cast per type.
enum class UiKind { Other, RectTransform, Canvas, CanvasGroup, RectMask, Graphic, LayoutGroup };

// Base of the UI components: one cast from Component to this tells the walks what it is.
class UiBehaviour : public Component {
 public:
  explicit UiBehaviour(UiKind kind) : kind_(kind) {}
  UiKind kind() const { return kind_; }

 protected:
  // Asks for a redraw (and a layout pass) in the next render phase.
  void MarkDirty() const;
  // The UI system of this node's engine, or null when none was made.
  UiSystem* ui() const;

 private:
  UiKind kind_;
};

}  // namespace engine
