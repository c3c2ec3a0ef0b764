/*
 * Flattens the node trees of the given canvases into draw commands in window pixels, and finds the
 * node under a pixel. Run walks each layer through Visit, which settles rects, hands alpha and
 * clip down to the children and lets the Emit methods append commands; world layers are then
 * sorted by depth. Commands are reused from one run to the next and used_ counts those filled, so
 * an Emit method has to overwrite whatever an old command held. HitTest needs the scaler stored by
 * Run and takes the layers in reverse drawing order.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The UI components of one node, found with one cast per component.
struct NodeParts {
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  bool mask = false;
  Graphic* graphic = nullptr;
  LayoutGroup* layout = nullptr;
};

NodeParts PartsOf(const Node& node) {
  NodeParts parts;
  for (const auto& c : node.components()) {
    auto* ui = dynamic_cast<UiBehaviour*>(c.get());
    if (!ui || c->destroying()) continue;
    switch (ui->kind()) {
      case UiKind::RectTransform:
        parts.rect = static_cast<RectTransform*>(ui);
        break;
      case UiKind::Canvas:
        // Taken even when disabled, as StartsOwnLayer checks that itself; groups, masks, graphics
        // and layouts count only while enabled.
        parts.canvas = static_cast<Canvas*>(ui);
        break;
      case UiKind::CanvasGroup:
        if (ui->enabled()) parts.group = static_cast<CanvasGroup*>(ui);
        break;
      case UiKind::RectMask:
        parts.mask = parts.mask || ui->enabled();
        break;
      case UiKind::Graphic:
        // The first enabled graphic wins; a second one on the same node is neither drawn nor hit.
        if (ui->enabled() && !parts.graphic) parts.graphic = static_cast<Graphic*>(ui);
        break;
      case UiKind::LayoutGroup:
        if (ui->enabled() && !parts.layout) parts.layout = static_cast<LayoutGroup*>(ui);
        break;
      case UiKind::Other:
        break;
    }
  }
  return parts;
}

// Drawing and hit testing both stop at such a canvas unless the walk began there, so its subtree
// is not handled a second time within the outer layer.
bool StartsOwnLayer(const NodeParts& parts) {
  return parts.canvas && parts.canvas->enabled() && parts.canvas->overrideSorting();
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Areas that do not overlap get size zero instead of a negative one: spans 0..10 and 20..30 give
  // x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The image's rect after fitting the sprite's aspect, around the same pivot.
Rect FitAspect(const Image& image, Rect r) {
  if (!image.preserveAspect() || image.sprite().empty()) return r;
  const auto native = Resources::SpriteSize(image.sprite());
  if (!native || native->height <= 0 || r.height <= 0) return r;
  const float aspect = native->width / native->height;
  // A square sprite in a 200x100 rect: 2 > 1, so the width becomes 100 and x moves right by 50,
  // which keeps it centred.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

bool HitsRect(const Node& node, const RectTransform& rt, Vec2 canvasPoint) {
  // A node folded flat (a card half-way through its turn) covers no point: its matrix has no
  // inverse, and the identity stand-in would make it catch taps around the screen's middle.
  Mat4 toLocal;
  if (!node.localToWorld().TryInverse(toLocal)) return false;
  const Vec3 local = toLocal.TransformPoint({canvasPoint.x, canvasPoint.y, 0});
  return rt.rect().Contains(local.xy());
}

// Searches front to back: children before their parent and the last child first, the reverse of
// drawing, so the first hit is the topmost node.
Node* HitNode(Node* node, Vec2 point, bool isLayerRoot) {
  if (!node->activeInHierarchy() || node->destroying()) return nullptr;
  const NodeParts parts = PartsOf(*node);
  if (!isLayerRoot && StartsOwnLayer(parts)) return nullptr;
  if (parts.group && !parts.group->blocksRaycasts()) return nullptr;
  // A mask hides everything outside it, children included.
  if (parts.mask && (!parts.rect || !HitsRect(*node, *parts.rect, point))) return nullptr;
  const auto& children = node->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Node* hit = HitNode(it->get(), point, false)) return hit;
  // Alpha is not consulted, so a fully transparent graphic still takes touches while it is a
  // raycast target.
  if (parts.graphic && parts.graphic->raycastTarget() && parts.rect && HitsRect(*node, *parts.rect, point)) return node;
  return nullptr;
}

}  // namespace

// The list may be null: the walk then still settles rects and layouts but emits no commands.
void DrawListBuilder::Run(UiSystem& ui, const std::vector<Canvas*>& layers, DrawList* list) {
  ui_ = &ui;
  scaler_ = &ui.scaler();
  list_ = list;
  used_ = 0;
  for (Canvas* layer : layers) {
    world_ = layer->mode() == CanvasMode::World;
    focal_ = layer->perspectiveFocal();
    const size_t first = used_;
    // Holds one depth per command of this layer, in the same order, so in a world layer each
    // command taken from Next needs exactly one push.
    depths_.clear();
    Visit(layer->node(), Context{}, true);
    if (!list_ || !world_ || used_ - first < 2) continue;
    // Far to near; equal depths keep hierarchy order.
    order_.resize(used_ - first);
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorting indexes keeps depths_ in place while it is being compared; a larger depth is farther
    // away and comes first.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return depths_[a] > depths_[b]; });
    sorted_.resize(order_.size());
    // Swapping through sorted_ moves the commands without copying their strings. With order {2, 0,
    // 1}, sorted_ receives commands 2, 0 and 1, and the next loop puts them back in that sequence
    // from first on.
    for (size_t i = 0; i < order_.size(); ++i) std::swap(sorted_[i], list_->commands[first + order_[i]]);
    for (size_t i = 0; i < order_.size(); ++i) std::swap(sorted_[i], list_->commands[first + i]);
  }
  // Drops what a longer previous run left behind the last command filled now.
  if (list_) list_->commands.resize(used_);
  // The list is not kept beyond the call, but scaler_ is, so the scaler has to exist for as long
  // as HitTest may be called.
  list_ = nullptr;
}

void DrawListBuilder::Visit(Node* node, const Context& parent, bool isLayerRoot) {
  if (!node->activeInHierarchy() || node->destroying()) return;
  const NodeParts parts = PartsOf(*node);
  if (!isLayerRoot && StartsOwnLayer(parts)) return;  // drawn with its own layer

  // A copy, so the alpha and clip this node adds reach its subtree but not its siblings.
  Context context = parent;
  Rect rect;
  if (parts.rect) {
    // Layer roots are sized by the UI system; look their parent up the slow way.
    if (isLayerRoot)
      parts.rect->Sync();
    else
      parts.rect->SyncWithParent(parent.parentSize, parent.parentPivot);
    const Vec2 size = isLayerRoot ? parts.rect->size()
                                  : RectMath::Size(parent.parentSize, parts.rect->anchorMin(), parts.rect->anchorMax(),
                                                   parts.rect->sizeDelta());
    rect = parts.rect->RectFor(size);
    context.parentSize = size;
    context.parentPivot = parts.rect->pivot();
  } else {
    // Children of a node without a rect are laid out against a zero-size parent with a centred
    // pivot.
    context.parentSize = {};
    context.parentPivot = {0.5f, 0.5f};
  }
  if (parts.group) context.alpha *= parts.group->alpha();

  // Zero alpha skips only the drawing; the walk goes on, so rects and layouts below stay current
  // for a later fade-in or hit test.
  if (list_ && parts.graphic && parts.rect && context.alpha > 0) {
    switch (parts.graphic->graphicType()) {
      case Graphic::Type::Image:
        EmitImage(*static_cast<const Image*>(parts.graphic), *node, rect, context);
        break;
      case Graphic::Type::Text:
        EmitText(*static_cast<const Text*>(parts.graphic), *node, rect, context);
        break;
      case Graphic::Type::Particles:
        EmitParticles(*static_cast<const ParticleSystem*>(parts.graphic), *node, context);
        break;
    }
  }
  // Done after the node's own graphic was emitted, so a mask clips its children and not itself. A
  // nested mask can only narrow the clip it inherits.
  if (parts.mask && parts.rect) {
    const PixelRect bounds = Bounds(*node, rect.x, rect.y, rect.width, rect.height);
    context.clip = context.clipped ? Intersect(context.clip, bounds) : bounds;
    context.clipped = true;
  }
  // Has to precede the loop, so that whatever the layout changes on the children is picked up in
  // this same run.
  if (parts.layout) parts.layout->Apply();
  // Indexes, not iterators: a layout group or a sync never adds children, but stay safe.
  for (size_t i = 0; i < node->ChildCount(); ++i) Visit(node->children()[i].get(), context, false);
}

// Hands out an old command, former values included, and grows the list only when none is left. The
// reference is good only until the next call, which may grow the list.
DrawCommand& DrawListBuilder::Next() {
  if (used_ == list_->commands.size()) list_->commands.emplace_back();
  return list_->commands[used_++];
}

// Turns a local rect into an unrotated window rect plus a clockwise turn around a pivot. False
// means there is nothing to draw: an empty rect, a scale of zero or a point behind the eye.
bool DrawListBuilder::Place(const Node& node, float x, float y, float w, float h, Placement& out) const {
  if (w <= 0 || h <= 0) return false;
  const Mat4& m = node.localToWorld();
  Vec3 origin = m.TransformPoint({0, 0, 0});
  const Vec3 axisX = m.TransformVector({1, 0, 0});
  const Vec3 axisY = m.TransformVector({0, 1, 0});
  float sx = axisX.xy().Length(), sy = axisY.xy().Length();
  if (world_) {
    const float distance = focal_ + origin.z;
    if (distance <= 1e-3f) return false;  // behind the eye
    // With focal 1000, a node at z = 1000 is drawn at half size and one at z = -500 at double
    // size.
    const float factor = focal_ / distance;
    origin = {origin.x * factor, origin.y * factor, origin.z};
    sx *= factor;
    sy *= factor;
  }
  const float scale = scaler_->scale();
  const Vec2 pivotPixel = scaler_->CanvasToPixel(origin.xy());
  const float pw = w * sx * scale, ph = h * sy * scale;
  if (pw <= 0 || ph <= 0) return false;
  // A mirrored transform (negative determinant) draws the sprite flipped along its x axis;
  // the rotation is then read from the flipped x axis.
  out.flipX = axisX.x * axisY.y - axisX.y * axisY.x < 0;
  const Vec2 xDir = out.flipX ? -axisX.xy() : axisX.xy();
  // Where the node's pivot (local origin) lies in the rect, as fractions; y flips to pixels.
  const float fx = out.flipX ? 1 + x / w : -x / w, fyUp = -y / h;
  // A rect 100 wide starting at x = -25 has its pivot at 0.25, or at 0.75 when flipped.
  out.pivotX = fx;
  out.pivotY = 1 - fyUp;
  // Placed so that the pivot fraction falls on pivotPixel, which keeps the node's origin fixed
  // when the rect is turned.
  out.dest = {pivotPixel.x - fx * pw, pivotPixel.y - (1 - fyUp) * ph, pw, ph};
  out.rotationDegrees = -std::atan2(xDir.y, xDir.x) * kRad2Deg;  // y up counter-clockwise -> clockwise on screen
  // Rounding noise has to count as no turn, because EmitImage tiles only at a rotation of exactly
  // 0.
  if (std::fabs(out.rotationDegrees) < 1e-4f) out.rotationDegrees = 0;
  out.scaleY = sy * scale;
  out.depth = origin.z;
  return true;
}

// Encloses the four transformed corners in an upright box, so a rotated mask clips to more than
// its own shape: a 100x100 pixel square turned by 45 degrees gives about 141x141.
PixelRect DrawListBuilder::Bounds(const Node& node, float x, float y, float w, float h) const {
  const Mat4& m = node.localToWorld();
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = scaler_->CanvasToPixel(m.TransformPoint({corners[i].x, corners[i].y, 0}).xy());
    // The first corner seeds all four limits; otherwise the initial zeros would pull the box
    // towards the window's corner.
    if (i == 0 || p.x < x0) x0 = p.x;
    if (i == 0 || p.y < y0) y0 = p.y;
    if (i == 0 || p.x > x1) x1 = p.x;
    if (i == 0 || p.y > y1) y1 = p.y;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Fills what plain images and tiles share; the caller still sets the rest size and the clip, and
// records the depth in a world layer.
DrawSprite& DrawListBuilder::NextSprite(const Image& image, const Placement& place, Color color) {
  DrawCommand& command = Next();
  command.kind = DrawCommand::Kind::Sprite;
  // Every field back to its default, the path's storage kept for reuse.
  std::string path = std::move(command.sprite.sprite);
  DrawSprite& s = command.sprite = DrawSprite{};
  s.sprite = std::move(path);
  s.sprite.assign(image.sprite());
  s.dest = place.dest;
  s.color = color;
  s.rotationDegrees = place.rotationDegrees;
  s.pivotX = place.pivotX;
  s.pivotY = place.pivotY;
  s.flipX = place.flipX;
  return s;
}

void DrawListBuilder::EmitImage(const Image& image, const Node& node, Rect rect, const Context& context) {
  const Color tint = image.color();
  const float alpha = tint.a * context.alpha;
  if (alpha <= 0) return;
  const Rect r = FitAspect(image, rect);
  Placement place;
  if (!Place(node, r.x, r.y, r.width, r.height, place)) return;
  if (image.fillMethod() != FillMethod::None && image.fillAmount() <= 0) return;
  // Tiles are trimmed by an upright clip rect, which could not follow a turned image, so a rotated
  // one is drawn as a single sprite.
  if (image.tiled() && place.rotationDegrees == 0) {
    EmitTiles(image, node, r, place.dest, context);
    return;
  }

  DrawSprite& s = NextSprite(image, place, tint.WithAlpha(alpha));
  s.fill = image.fillMethod();
  s.fillAmount = image.fillAmount();
  s.fillOrigin = image.fillOrigin();
  const SliceBorder& b = image.sliceBorder();
  // Converts borders from local units to drawn pixels: a rect 200 wide shown 300 wide turns a
  // 10-unit border into 15 pixels.
  const float pixelsPerUnitX = place.dest.w / r.width, pixelsPerUnitY = place.dest.h / r.height;
  s.sliceLeft = b.left * pixelsPerUnitX;
  s.sliceRight = b.right * pixelsPerUnitX;
  s.sliceTop = b.top * pixelsPerUnitY;
  s.sliceBottom = b.bottom * pixelsPerUnitY;
  s.sourceSliceLeft = b.left;
  s.sourceSliceRight = b.right;
  s.sourceSliceTop = b.top;
  s.sourceSliceBottom = b.bottom;
  // The rest size uses the window scale alone, so it stays the same while the node is scaled or
  // moves in depth.
  s.restWidth = r.width * scaler_->scale();
  s.restHeight = r.height * scaler_->scale();
  s.drawAtRest = image.drawAtRest();
  s.clipped = context.clipped;
  s.clip = context.clip;
  if (world_) depths_.push_back(place.depth);
}

void DrawListBuilder::EmitTiles(const Image& image, const Node& node, Rect r, PixelRect whole, const Context& context) {
  // A runaway tile size (or rect) must not flood the list: past this the picture stretches.
  constexpr int kMaxTiles = 256;
  const Vec2 tile = image.tileSize();
  // Rounded up to cover the remainder: 250 units with tiles of 100 give 3 columns, and the clip
  // cuts the third at the image's edge.
  const int columns = static_cast<int>(std::ceil(r.width / tile.x));
  const int rows = static_cast<int>(std::ceil(r.height / tile.y));
  const Color color = image.color().WithAlpha(image.color().a * context.alpha);
  const PixelRect clip = context.clipped ? Intersect(context.clip, whole) : whole;
  for (int row = 0; row < rows && row * columns < kMaxTiles; ++row) {
    for (int column = 0; column < columns && row * columns + column < kMaxTiles; ++column) {
      Placement place;
      if (!Place(node, r.x + column * tile.x, r.y + row * tile.y, tile.x, tile.y, place)) continue;
      DrawSprite& s = NextSprite(image, place, color);
      s.restWidth = tile.x * scaler_->scale();
      s.restHeight = tile.y * scaler_->scale();
      s.clipped = true;
      s.clip = clip;
      if (world_) depths_.push_back(place.depth);
    }
  }
}

void DrawListBuilder::EmitParticles(const ParticleSystem& system, const Node& node, const Context& context) {
  const std::vector<Particle>& particles = system.particles();
  if (particles.empty()) return;
  // The node's frame once; each piece is then a point in it with its own size and turn.
  const Mat4& m = node.localToWorld();
  const Vec3 axisX = m.TransformVector({1, 0, 0});
  const Vec3 axisY = m.TransformVector({0, 1, 0});
  const float sx = axisX.xy().Length(), sy = axisY.xy().Length();
  const bool flip = axisX.x * axisY.y - axisX.y * axisY.x < 0;
  const Vec2 xDir = flip ? -axisX.xy() : axisX.xy();
  const float nodeTurn = -std::atan2(xDir.y, xDir.x) * kRad2Deg;
  const float scale = scaler_->scale();
  const ParticleSettings& settings = system.settings;
  // Every piece of a sprite is drawn from one picture, made at the largest size pieces start at.
  const float restWidth = std::max(settings.size.min, settings.size.max) * sx * scale;
  for (const Particle& p : particles) {
    Color color = system.ColorOf(p);
    color.a *= context.alpha;
    if (color.a <= 0) continue;
    Vec3 centre = m.TransformPoint({p.position.x, p.position.y, 0});
    float factor = 1;
    if (world_) {
      const float distance = focal_ + centre.z;
      if (distance <= 1e-3f) continue;  // behind the eye
      factor = focal_ / distance;
      centre = {centre.x * factor, centre.y * factor, centre.z};
    }
    const Vec2 size = system.SizeOf(p);
    const float pw = size.x * sx * scale * factor, ph = size.y * sy * scale * factor;
    // Written as negated comparisons so that a NaN size is dropped too; pw <= 0 would let it
    // through.
    if (!(pw > 0) || !(ph > 0)) continue;
    const Vec2 pixel = scaler_->CanvasToPixel(centre.xy());

    DrawCommand& command = Next();
    command.kind = DrawCommand::Kind::Sprite;
    // Filled in place and not through NextSprite, so a field left out here would keep its value
    // from an earlier use of the command.
    DrawSprite& s = command.sprite;
    // A negative index means no sprite name; any other has to lie within settings.sprites.
    if (p.sprite >= 0)
      s.sprite.assign(settings.sprites[static_cast<size_t>(p.sprite)]);
    else
      s.sprite.clear();
    // Centred on the particle, with the pivot at one half, so that it turns about its own middle.
    s.dest = {pixel.x - pw * 0.5f, pixel.y - ph * 0.5f, pw, ph};
    s.color = color;
    s.rotationDegrees = nodeTurn - p.rotation;  // counter-clockwise in the node, clockwise on screen
    s.pivotX = s.pivotY = 0.5f;
    s.flipX = flip;
    s.fill = FillMethod::None;
    s.fillAmount = 1;
    s.fillOrigin = 0;
    s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 0;
    s.sourceSliceLeft = s.sourceSliceRight = s.sourceSliceTop = s.sourceSliceBottom = 0;
    s.restWidth = restWidth;
    s.restHeight = restWidth * p.aspect;
    s.drawAtRest = true;
    s.clipped = context.clipped;
    s.clip = context.clip;
    if (world_) depths_.push_back(centre.z);
  }
}

void DrawListBuilder::EmitText(const Text& text, const Node& node, Rect rect, const Context& context) {
  const float alpha = text.color().a * context.alpha;
  if (alpha <= 0 || text.text().empty()) return;
  const Rect r = rect;
  Placement place;
  if (!Place(node, r.x, r.y, r.width, r.height, place)) return;
  const std::vector<TextRun>& runs = text.runs();
  // This and the earlier returns come before Next, because a command once taken counts as used and
  // would be drawn with old contents.
  if (runs.empty()) return;

  DrawCommand& command = Next();
  command.kind = DrawCommand::Kind::Text;
  DrawText& t = command.text;
  // Runs that remain after the resize keep their string storage, which assign then reuses.
  t.runs.resize(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    t.runs[i].utf8.assign(runs[i].utf8);
    t.runs[i].color = runs[i].color.WithAlpha(runs[i].color.a * alpha);
  }
  t.box = place.dest;
  // Follows the node's vertical scale and the perspective: size 24 at scaleY 1.5 gives 36 pixels.
  t.fontPixels = text.fontSize() * place.scaleY;
  t.align = text.alignment();
  t.hasOutline = text.hasOutline();
  t.outlineColor = text.outlineColor().WithAlpha(text.outlineColor().a * alpha);
  t.outlinePixels = text.outlineWidth() * place.scaleY;
  t.wrap = text.wrap();
  t.minFontPixels = text.fitToRect() ? text.minFontSize() * place.scaleY : 0;
  t.language.assign(text.language().empty() ? ui_->language() : text.language());
  t.rotationDegrees = place.rotationDegrees;
  t.restFontPixels = text.fontSize() * scaler_->scale();
  t.clipped = context.clipped;
  t.clip = context.clip;
  if (world_) depths_.push_back(place.depth);
}

// Visits the whole subtree instead of stopping at the first hit, since the nearest node wins
// wherever it stands in the hierarchy.
void DrawListBuilder::HitWorld(Node* node, Vec2 pixel, bool isLayerRoot, Node*& best, float& bestDepth) const {
  if (!node->activeInHierarchy() || node->destroying()) return;
  const NodeParts parts = PartsOf(*node);
  if (!isLayerRoot && StartsOwnLayer(parts)) return;
  if (parts.group && !parts.group->blocksRaycasts()) return;
  if (parts.graphic && parts.graphic->raycastTarget() && parts.rect) {
    const Rect r = parts.rect->rect();
    Placement place;
    // At equal depth the later node wins, matching the stable sort in Run, which draws it on top.
    if (Place(*node, r.x, r.y, r.width, r.height, place) && (!best || place.depth <= bestDepth)) {
      // Undo the clockwise turn around the pivot, then test the unrotated rect.
      const Vec2 pivot = {place.dest.x + place.pivotX * place.dest.w, place.dest.y + place.pivotY * place.dest.h};
      const float angle = -place.rotationDegrees * kDeg2Rad;
      // For a rect turned 90 degrees clockwise, an offset of (0, 10) from the pivot goes back to
      // (10, 0).
      const Vec2 d = pixel - pivot;
      const Vec2 q =
          pivot + Vec2{d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle)};
      if (q.x >= place.dest.x && q.x <= place.dest.x + place.dest.w && q.y >= place.dest.y &&
          q.y <= place.dest.y + place.dest.h) {
        best = node;
        bestDepth = place.depth;
      }
    }
  }
  for (const auto& child : node->children()) HitWorld(child.get(), pixel, false, best, bestDepth);
}

Node* DrawListBuilder::HitTest(const std::vector<Canvas*>& layers, Vec2 pixel) {
  if (!scaler_) return nullptr;  // never laid out
  const Vec2 canvasPoint = scaler_->PixelToCanvas(pixel);
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    if ((*it)->mode() == CanvasMode::World) {
      // Place reads world_ and focal_, which still hold what the last walk left, so they are set
      // for this layer first.
      world_ = true;
      focal_ = (*it)->perspectiveFocal();
      Node* best = nullptr;
      float depth = 0;
      HitWorld((*it)->node(), pixel, true, best, depth);
      world_ = false;
      if (best) return best;
      // A world layer without a hit lets the touch through to the layer beneath.
      continue;
    }
    if (Node* hit = HitNode((*it)->node(), canvasPoint, true)) return hit;
  }
  return nullptr;
}

}  // namespace engine
