#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/InputRouter.h"

namespace engine {

class Canvas;
class Engine;
class Node;

// The UI of one engine: the screen scale, the drawing layers, pointer routing, layout and
// the draw list the backends draw. Make it right after the engine and before any canvas;
// the components find it through For(engine).
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI system of an engine, or null.
  static UiSystem* For(const Engine& engine);

  Engine& engine() const { return engine_; }

  // Window size and match rule, chosen once at start (AutoMatch when not given).
  void Configure(int pixelWidth, int pixelHeight, ScreenMatch match);
  void Configure(int pixelWidth, int pixelHeight);
  // Safe area in window pixels (top-left origin).
  void SetSafeArea(PixelRect safeArea);
  // The window took a new size (a desktop window resized or made fullscreen): the match rule
  // is chosen afresh for its shape, the safe area set, and onScreenChanged tells the views
  // fitted to the screen to fit themselves again.
  void Resize(int pixelWidth, int pixelHeight, PixelRect safeArea);
  Event<> onScreenChanged;
  const CanvasScaler& scaler() const { return scaler_; }
  // Dots per inch of the screen (the backend reports it; drag thresholds scale with it).
  float screenDpi() const { return screenDpi_; }
  void SetScreenDpi(float dpi) { screenDpi_ = dpi > 0 ? dpi : 96; }

  // Text measuring used for preferred sizes; the SDL backend installs its real one (not owned).
  void SetFontMetrics(const FontMetrics* metrics);
  const FontMetrics& fontMetrics() const;
  // Language code texts are shaped for unless they name their own.
  const std::string& language() const { return language_; }
  void SetLanguage(std::string code);

  InputRouter& input() { return input_; }

  // A top-level layer sized to the window: a node with a RectTransform and a Canvas.
  Node* CreateCanvas(std::string name, int sortingOrder, CanvasMode mode = CanvasMode::Overlay);

  // Whether anything a redraw would show changed since the last drawn frame.
  bool NeedsRedraw() const;
  // Lays out and fills list with this frame's commands, back to front (reusing its storage).
  void BuildDrawList(DrawList& list);
  // Applies layout groups and anchor changes without drawing. Runs by itself at the end of
  // every changed frame (after LateUpdate) and before hit tests, so game code and tests see
  // laid-out positions whichever renderer draws.
  void UpdateLayout();

  // The front-most node whose raycast-target graphic contains the window pixel, or null.
  Node* HitTest(Vec2 pixel);
  // A window pixel in the node's local space (design units from its pivot, y up); for overlay
  // layers, where pointer positions become positions inside a view.
  Vec2 PixelToLocal(const Node* node, Vec2 pixel) const;
  // Window pixel bounds of a node's rect (axis-aligned around any rotation), or nullopt for
  // a node without a rect.
  std::optional<PixelRect> PixelBoundsOf(const Node* node) const;

  // Canvas bookkeeping (Canvas calls these from OnEnable / OnDisable).
  long RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // The layer roots in drawing order (back to front), as of the last layout pass.
  const std::vector<Canvas*>& layers() const { return layers_; }

 private:
  void CollectLayers();
  void FitLayerRoot(Canvas& canvas);

  Engine& engine_;
  CanvasScaler scaler_;
  std::unique_ptr<FontMetrics> headlessMetrics_;
  const FontMetrics* metrics_ = nullptr;
  std::string language_;
  float screenDpi_ = 96;
  InputRouter input_;
  DrawListBuilder builder_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> layers_;
  long canvasSerial_ = 0;
  int pumpToken_ = 0;
  int layoutPass_ = 0;
};

}  // namespace engine
