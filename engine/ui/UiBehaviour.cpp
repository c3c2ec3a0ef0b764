/*
 * Reaches the engine and its UI system through the node; without a node, MarkDirty does nothing
 * and ui() returns null.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiBehaviour::MarkDirty() const {
  if (node()) node()->engine().MarkDirty();
}

UiSystem* UiBehaviour::ui() const { return node() ? UiSystem::For(node()->engine()) : nullptr; }

}  // namespace engine
