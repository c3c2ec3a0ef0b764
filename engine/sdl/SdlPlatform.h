#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlFontMetrics.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/sdl/TextShaper.h"
#include "engine/ui/InputEvent.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;
class SdlSceneRenderer;

struct SdlPlatformConfig {
  std::string title = "Solitaire";
  std::string assetsDir;
  int windowWidth = 0;  // 0: a 9:16 window 80 % of the display high
  int windowHeight = 0;
  int safeTop = 0;  // emulated notch, in pixels
  int safeBottom = 0;
  bool fullscreen = false;

  // Why notch insets are refused for a window this many pixels high (they must leave at least
  // half of it for the table), or an empty string.
  static std::string SafeAreaProblem(int top, int bottom, int windowHeight);
};

struct SdlRunConfig {
  long maxFrames = 0;      // 0: until the window closes
  std::string screenshot;  // saved from the last frame before quitting
  InputScript* script = nullptr;
  std::string shotsDir;  // where the script's shot pictures go (NAME.png)
  // Scripted frames back to back rather than at the frame rate: each still steps the game by
  // one frame's time, so an unattended run ends sooner and plays the same.
  bool fastScript = false;
  // A scripted resume after time away: told the seconds before the app comes back.
  std::function<void(double seconds)> onTimeAway;
};

// The desktop window and its loop. The loop only pumps events, runs Engine::RunFrame and
// presents what was drawn; when nothing moves it waits on events, so an idle window costs
// next to no CPU.
class SdlPlatform {
 public:
  // Opens the window; null and a one-line reason (e.g. no display) on failure.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformConfig& config, std::string& error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Runs frames until the window closes (or maxFrames); returns the process exit status.
  int Run(Engine& engine, SdlSceneRenderer& scene, const SdlRunConfig& run);
  // Asks the loop to end after the current frame.
  void Quit() { quit_ = true; }
  void ToggleFullscreen();

  // Drawable size in pixels.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Dots per inch of the display the window is on (96 when the display does not say).
  float screenDpi() const;
  // The part of the window not covered by the emulated notch, in pixels.
  PixelRect safeArea() const;
  // Design units (720 x 1280, top-left origin) to window pixels, matching width on screens
  // narrower than 9:16 and height otherwise.
  void DesignToPixel(float dx, float dy, float& px, float& py) const;

  SdlRenderer& renderer() { return *drawer_; }
  FontMetrics& fontMetrics() { return *metrics_; }
  SDL_Window* window() { return window_.get(); }
  SDL_Renderer* sdlRenderer() { return renderer_.get(); }
  const char* rendererName() const;

  // Mouse, touch and keys as backend-neutral input, for the UI layer's router.
  std::function<void(const InputEvent&)> onInput;
  // After the first frame is on screen: the place for work the first frame does not need.
  std::function<void()> onFirstPresent;
  // The loop is about to sleep for want of anything to do: the place to let devices rest.
  std::function<void()> onIdle;
  // The drawable changed size (pixels).
  std::function<void(int width, int height)> onResize;

  // The engine key of an SDL key code (Unknown for keys the game has no use for).
  static Key MapKey(int sdlKeycode);

 private:
  SdlPlatform() = default;
  static RendererHandle CreateRenderer(SDL_Window* window);
  void HandleEvent(const SDL_Event& event, Engine& engine);
  void SetPaused(Engine& engine, bool paused);
  void UpdatePixelSize();
  void Present();

  // The steps of Run's loop.
  struct LoopClock {
    uint64_t frameStart = 0;  // performance counter ticks
    uint64_t lastFrameStart = 0;
  };
  static long MemoryReportTime();
  void TakeMemoryReportIfDue();
  void WakeOnPostedWork(bool on);
  void PumpEvents(Engine& engine);
  static float FrameTime(const Engine& engine, LoopClock& clock, const SdlRunConfig& run);
  void PlayScript(Engine& engine, const SdlRunConfig& run, float dt);
  void SaveShot(const SdlRunConfig& run);
  void PrepareScreenshot(Engine& engine, SdlSceneRenderer& scene, const std::string& file);
  void WaitForNextFrame(Engine& engine, LoopClock& clock, bool drawn, const SdlRunConfig& run);
  void Finish(Engine& engine, SdlSceneRenderer& scene, const SdlRunConfig& run, long frames);
  void Emit(const InputEvent& event) {
    if (onInput) onInput(event);
  }

  SdlPlatformConfig config_;
  WindowHandle window_;
  RendererHandle renderer_;
  bool ttfStarted_ = false;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<SdlFontMetrics> metrics_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<SdlRenderer> drawer_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  bool quit_ = false;
  bool paused_ = false;
  bool mouseDown_ = false;
  bool presented_ = false;
  std::vector<SDL_Rect> presentRects_;  // the changed rectangles handed to the display
  long memoryReportMs_ = -1;            // SDL ticks of the pending memory report, or -1
  uint32_t wakeEvent_ = 0;              // event type that wakes an idle loop for posted work
  std::string pendingShot_;             // the script's picture to take of this frame (NAME)
};

}  // namespace engine
