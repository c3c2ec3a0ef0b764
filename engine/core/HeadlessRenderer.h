#pragma once

#include "engine/core/Renderer.h"

namespace engine {

// Draws nothing; counts frames so tests can tell idle frames from redraws.
class HeadlessRenderer : public Renderer {
 public:
  // Counts the call, counts a redraw when the scene was dirty, and clears the flag.
  void Render(Engine& engine) override;

  long renderCalls = 0;  // every render phase
  long redraws = 0;      // render phases that found the scene dirty
};

}  // namespace engine
