/*
 * Draws a frame only when the engine is dirty, which a finished background picture or an ended
 * size animation can bring about; the list drawn is kept, so a later save can draw it again
 * without rebuilding it.
 */
#include "engine/sdl/SdlSceneRenderer.h"

#include "engine/core/Engine.h"

namespace engine {

void SdlSceneRenderer::Render(Engine& engine) {
  if (renderer_.CollectUpgrades()) engine.MarkDirty();
  if (!engine.IsDirty() && renderer_.NeedsSettle()) {
    // A size animation has ended: one more frame draws its sprites sharp.
    renderer_.Settle();
    engine.MarkDirty();
  }
  if (!engine.IsDirty()) return;
  list_.Clear();
  if (builder_) builder_(engine, list_);
  renderer_.Draw(list_);
  engine.ClearDirty();
  drawn_ = true;
  ++draws_;
  if (!screenshot_.empty()) {
    screenshotSaved_ = renderer_.SaveScreenshot(screenshot_) || screenshotSaved_;
    // Cleared even when saving failed, so one request makes one attempt.
    screenshot_.clear();
  }
}

bool SdlSceneRenderer::TakeDrawn() {
  bool drawn = drawn_;
  drawn_ = false;
  return drawn;
}

bool SdlSceneRenderer::RedrawAndSave(const std::string& file) {
  renderer_.Draw(list_);
  screenshotSaved_ = renderer_.SaveScreenshot(file);
  return screenshotSaved_;
}

}  // namespace engine
