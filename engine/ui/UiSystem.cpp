/*
 * Ties the UI of one engine together: it keeps the list of canvases, sorts the active layer roots,
 * fits them to the window and runs the builder over them. Setters only mark the engine dirty; the
 * work happens in the end-of-frame pass, in BuildDrawList, or in HitTest when something changed.
 * All three collect the layers, fit them and then run the builder, in that order. Components find
 * the system through a table that the constructor and destructor keep up to date.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/HeadlessFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<std::pair<const Engine*, UiSystem*>>& Systems() {
  static std::vector<std::pair<const Engine*, UiSystem*>> systems;
  return systems;
}

// Depth first, a parent's canvases before those of its children, which gives the hierarchy order
// the constructor relies on for its serials.
void CollectCanvases(Node& node, std::vector<Canvas*>& out) {
  for (const auto& c : node.components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) out.push_back(canvas);
  for (const auto& child : node.children()) CollectCanvases(*child, out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine)
    : engine_(engine), headlessMetrics_(std::make_unique<HeadlessFontMetrics>()), input_(engine, *this) {
  Systems().emplace_back(&engine, this);
  // A default that holds until Configure is called.
  scaler_.Configure(720, 1280, ScreenMatch::Height);
  pumpToken_ = engine.AddInputPump([this] { input_.Pump(); });
  // Layout runs at the end of every frame that changed something, before the frame is drawn.
  layoutPass_ = engine.AddEndOfFramePass([this] {
    if (engine_.IsDirty()) UpdateLayout();
  });
  // Canvases made before the UI system still count, in hierarchy order.
  std::vector<Canvas*> existing;
  CollectCanvases(engine.root(), existing);
  for (Canvas* canvas : existing) RegisterCanvas(canvas);
}

UiSystem::~UiSystem() {
  // Both callbacks capture this, so they must be gone before the object is.
  engine_.RemoveEndOfFramePass(layoutPass_);
  engine_.RemoveInputPump(pumpToken_);
  std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
}

UiSystem* UiSystem::For(const Engine& engine) {
  for (const auto& [owner, system] : Systems())
    if (owner == &engine) return system;
  return nullptr;
}

void UiSystem::Configure(int pixelWidth, int pixelHeight, ScreenMatch match) {
  scaler_.Configure(pixelWidth, pixelHeight, match);
  engine_.MarkDirty();
}

void UiSystem::Configure(int pixelWidth, int pixelHeight) {
  Configure(pixelWidth, pixelHeight, CanvasScaler::AutoMatch(pixelWidth, pixelHeight));
}

void UiSystem::Resize(int pixelWidth, int pixelHeight, PixelRect safeArea) {
  Configure(pixelWidth, pixelHeight);
  SetSafeArea(safeArea);
  // Comes last, so listeners already see the new scale and safe area.
  onScreenChanged.Invoke();
}

void UiSystem::SetSafeArea(PixelRect safeArea) {
  scaler_.SetSafeArea(safeArea);
  engine_.MarkDirty();
}

void UiSystem::SetFontMetrics(const FontMetrics* metrics) {
  metrics_ = metrics;
  engine_.MarkDirty();
}

const FontMetrics& UiSystem::fontMetrics() const { return metrics_ ? *metrics_ : *headlessMetrics_; }

void UiSystem::SetLanguage(std::string code) {
  if (code == language_) return;
  language_ = std::move(code);
  engine_.MarkDirty();
}

Node* UiSystem::CreateCanvas(std::string name, int sortingOrder, CanvasMode mode) {
  Node* node = engine_.CreateNode(std::move(name));
  node->AddComponent<RectTransform>();
  Canvas* canvas = node->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetMode(mode);
  // Fitted at once, so callers can rely on the layer's size before the first layout pass.
  FitLayerRoot(*canvas);
  return node;
}

long UiSystem::RegisterCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  // The serial rises on each call, even for a canvas already listed, so a later registration has
  // the larger number.
  return ++canvasSerial_;
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  // layers_ is refilled only by the next pass and may be read before that, so the pointer has to
  // go from here too.
  std::erase(layers_, canvas);
}

void UiSystem::CollectLayers() {
  layers_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && !canvas->destroying() && canvas->IsLayerRoot()) layers_.push_back(canvas);
  // Sorting order decides first, the serial breaks ties: orders 5, 0, 5 with serials 1, 2, 3 are
  // drawn as serials 2, 1, 3, the last in front.
  std::stable_sort(layers_.begin(), layers_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSerial() < b->enableSerial();
  });
}

void UiSystem::FitLayerRoot(Canvas& canvas) {
  Node* node = canvas.node();
  // Only direct children of the scene root are fitted; layer roots deeper in the tree keep their
  // own rect and transform.
  if (!node || !node->parent() || !node->parent()->IsSceneRoot()) return;
  // A top-level layer is the window: centred at the origin, one design unit per unit.
  RectTransform* rt = RectTransform::Of(node);
  if (!rt) rt = node->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(scaler_.canvasSize());
  // Each value is written only when it differs, so a layer already in place causes no needless
  // writes.
  if (!(node->localPosition() == Vec3{})) node->SetLocalPosition({});
  if (!(node->localScale() == Vec3::One())) node->SetLocalScale(Vec3::One());
  if (!(node->localRotation() == Quat::Identity())) node->SetLocalRotation(Quat::Identity());
}

bool UiSystem::NeedsRedraw() const { return engine_.IsDirty(); }

void UiSystem::UpdateLayout() {
  CollectLayers();
  for (Canvas* layer : layers_) FitLayerRoot(*layer);
  // A null list means layout only; BuildDrawList makes the same run with a list to fill.
  builder_.Run(*this, layers_, nullptr);
}

void UiSystem::BuildDrawList(DrawList& list) {
  CollectLayers();
  for (Canvas* layer : layers_) FitLayerRoot(*layer);
  builder_.Run(*this, layers_, &list);
}

Node* UiSystem::HitTest(Vec2 pixel) {
  // An empty layers_ also covers a query that comes before the first pass.
  if (engine_.IsDirty() || layers_.empty()) UpdateLayout();
  return builder_.HitTest(layers_, pixel);
}

Vec2 UiSystem::PixelToLocal(const Node* node, Vec2 pixel) const {
  const Vec2 canvas = scaler_.PixelToCanvas(pixel);
  if (!node) return canvas;
  return node->InverseTransformPoint({canvas.x, canvas.y, 0}).xy();
}

std::optional<PixelRect> UiSystem::PixelBoundsOf(const Node* node) const {
  const RectTransform* rt = RectTransform::Of(node);
  if (!rt) return std::nullopt;
  const Rect r = rt->rect();
  const Mat4& m = node->localToWorld();
  // All four corners are needed, as under rotation any of them can be the outermost.
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = scaler_.CanvasToPixel(m.TransformPoint({corners[i].x, corners[i].y, 0}).xy());
    // The first corner seeds the bounds and the others widen them. Pixel corners (20, 10), (30,
    // 20), (10, 20) and (20, 30) give a box at (10, 10), 20 wide and 20 high.
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.x > x1) x1 = p.x;
    if (i == 0 || p.y > y1) y1 = p.y;
  }
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
