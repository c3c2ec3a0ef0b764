/*
 * Stands in for drawing by counting calls and consuming the engine's dirty flag.
 */
#include "engine/core/HeadlessRenderer.h"

#include "engine/core/Engine.h"

namespace engine {

void HeadlessRenderer::Render(Engine& engine) {
  ++renderCalls;
  if (!engine.IsDirty()) return;
  ++redraws;
  engine.ClearDirty();
}

}  // namespace engine
