#pragma once

#include <functional>
#include <string>

#include "engine/core/Renderer.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

// The engine's render phase on SDL: when the scene is dirty it asks the UI layer for the draw
// list, draws it and leaves the frame for the platform to present; clean frames draw nothing.
class SdlSceneRenderer : public Renderer {
 public:
  // Fills the draw list from the scene (the UI layer's draw-list builder).
  using Builder = std::function<void(Engine&, DrawList&)>;

  SdlSceneRenderer(SdlRenderer& renderer, Builder builder) : renderer_(renderer), builder_(std::move(builder)) {}

  void Render(Engine& engine) override;
  // Whether a frame was drawn since the last call (the platform presents only then).
  bool TakeDrawn();
  // Saves the next drawn frame as a PNG before it is presented.
  void RequestScreenshot(std::string file) { screenshot_ = std::move(file); }
  // Draws the last list again and saves it (when quitting between redraws).
  bool RedrawAndSave(const std::string& file);
  bool screenshotSaved() const { return screenshotSaved_; }
  const DrawList& lastList() const { return list_; }
  long frameDraws() const { return draws_; }

 private:
  SdlRenderer& renderer_;
  Builder builder_;
  DrawList list_;
  bool drawn_ = false;
  std::string screenshot_;
  bool screenshotSaved_ = false;
  long draws_ = 0;
};

}  // namespace engine
