#pragma once

namespace engine {

class Engine;

// The render phase's backend. The SDL backend draws the scene; tests use HeadlessRenderer.
// A renderer decides itself whether to draw (Engine::IsDirty) and clears the dirty flag once
// the scene is on screen, so idle frames cost nothing.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Called once per frame, after every other phase but deferred destruction.
  virtual void Render(Engine& engine) = 0;
};

}  // namespace engine
