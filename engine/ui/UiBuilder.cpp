/*
 * Records a view tree as a list of deferred steps per node and replays them when Build is called.
 * The chained setters only queue work, so a description can be built several times, and the steps
 * of a node run in the order they were written. Make creates nodes from the parent down and runs
 * their steps; Build then runs the Then steps over the finished tree and activates the root last.
 * The free functions at the end are starting points that queue the usual components.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Reuses the component a node already has, so that several calls, such as Label, FontSize and
// Align, configure one and the same Text.
template <class T>
T& Ensure(Node& node) {
  if (T* existing = node.GetComponent<T>()) return *existing;
  return *node.AddComponent<T>();
}

RectTransform& Rt(Node& node) { return Ensure<RectTransform>(node); }

}  // namespace

NodeSpec::NodeSpec(std::string name) : name_(std::move(name)) {}

NodeSpec& NodeSpec::Size(float width, float height) {
  steps_.push_back([=](Node& n) { Rt(n).SetSize({width, height}); });
  return *this;
}

NodeSpec& NodeSpec::SizeDelta(float width, float height) {
  steps_.push_back([=](Node& n) { Rt(n).SetSizeDelta({width, height}); });
  return *this;
}

NodeSpec& NodeSpec::Pos(float x, float y) {
  steps_.push_back([=](Node& n) { Rt(n).SetAnchoredPosition({x, y}); });
  return *this;
}

NodeSpec& NodeSpec::Anchor(float x, float y) { return Anchors({x, y}, {x, y}); }

NodeSpec& NodeSpec::Anchors(Vec2 min, Vec2 max) {
  steps_.push_back([=](Node& n) { Rt(n).SetAnchors(min, max); });
  return *this;
}

NodeSpec& NodeSpec::Pivot(float x, float y) {
  steps_.push_back([=](Node& n) { Rt(n).SetPivot({x, y}); });
  return *this;
}

NodeSpec& NodeSpec::Stretch(Padding insets) {
  steps_.push_back([=](Node& n) {
    // With the anchors on the parent's opposite corners, the offsets are the distances from those
    // corners. The upper right pair is negated to point inwards: insets of 10 all round give (10,
    // 10) and (-10, -10).
    RectTransform& rt = Rt(n);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
  });
  return *this;
}

NodeSpec& NodeSpec::Scale(float scale) {
  steps_.push_back([=](Node& n) { n.SetLocalScale({scale, scale, 1}); });
  return *this;
}

NodeSpec& NodeSpec::Rotation(float degrees) {
  steps_.push_back([=](Node& n) { n.SetLocalEulerAngles({0, 0, degrees}); });
  return *this;
}

NodeSpec& NodeSpec::Depth(float z) {
  steps_.push_back([=](Node& n) {
    // The position is read when the step runs, so x and y set by earlier steps are kept.
    const Vec3 p = n.localPosition();
    n.SetLocalPosition({p.x, p.y, z});
  });
  return *this;
}

NodeSpec& NodeSpec::Active(bool active) {
  // Stored and not queued, because it is needed outside the steps: Make passes a child's flag on
  // at creation, and Build applies the root's at the very end.
  active_ = active;
  return *this;
}

NodeSpec& NodeSpec::Sprite(std::string path) {
  steps_.push_back([path](Node& n) { Ensure<engine::Image>(n).SetSprite(path); });
  return *this;
}

NodeSpec& NodeSpec::Tint(Color color) {
  steps_.push_back([=](Node& n) {
    // Colours the Graphic present when the step runs. Order matters on a bare Panel: Tint before
    // Label adds an Image first, and the Text comes on top of it.
    if (Graphic* g = n.GetComponent<Graphic>())
      g->SetColor(color);
    else
      Ensure<engine::Image>(n).SetColor(color);
  });
  return *this;
}

NodeSpec& NodeSpec::Alpha(float alpha) {
  steps_.push_back([=](Node& n) {
    if (Graphic* g = n.GetComponent<Graphic>())
      g->SetAlpha(alpha);
    else
      Ensure<engine::Image>(n).SetAlpha(alpha);
  });
  return *this;
}

NodeSpec& NodeSpec::NativeSize() {
  steps_.push_back([](Node& n) { Ensure<engine::Image>(n).SetNativeSize(); });
  return *this;
}

NodeSpec& NodeSpec::PreserveAspect() {
  steps_.push_back([](Node& n) { Ensure<engine::Image>(n).SetPreserveAspect(true); });
  return *this;
}

NodeSpec& NodeSpec::Filled(FillMethod method, float amount, int origin) {
  steps_.push_back([=](Node& n) {
    engine::Image& image = Ensure<engine::Image>(n);
    image.SetFillMethod(method);
    image.SetFillAmount(amount);
    image.SetFillOrigin(origin);
  });
  return *this;
}

NodeSpec& NodeSpec::Sliced(SliceBorder border) {
  steps_.push_back([=](Node& n) { Ensure<engine::Image>(n).SetSliceBorder(border); });
  return *this;
}

NodeSpec& NodeSpec::RaycastTarget(bool on) {
  steps_.push_back([=](Node& n) {
    // Even with on false, a node without a Graphic gets an Image here.
    if (Graphic* g = n.GetComponent<Graphic>())
      g->SetRaycastTarget(on);
    else
      Ensure<engine::Image>(n).SetRaycastTarget(on);
  });
  return *this;
}

NodeSpec& NodeSpec::Label(std::string text) {
  steps_.push_back([text](Node& n) { Ensure<engine::Text>(n).SetText(text); });
  return *this;
}

NodeSpec& NodeSpec::FontSize(float size) {
  steps_.push_back([=](Node& n) { Ensure<engine::Text>(n).SetFontSize(size); });
  return *this;
}

NodeSpec& NodeSpec::Align(TextAlign align) {
  steps_.push_back([=](Node& n) { Ensure<engine::Text>(n).SetAlignment(align); });
  return *this;
}

NodeSpec& NodeSpec::Outline(Color color, float width) {
  steps_.push_back([=](Node& n) { Ensure<engine::Text>(n).SetOutline(color, width); });
  return *this;
}

NodeSpec& NodeSpec::Wrap() {
  steps_.push_back([](Node& n) { Ensure<engine::Text>(n).SetWrap(true); });
  return *this;
}

NodeSpec& NodeSpec::OnClick(std::function<void()> action) {
  // Each call adds one more listener, and each Build gives its node a copy of the action.
  steps_.push_back([action](Node& n) { Ensure<engine::Button>(n).onClick.Add(action); });
  return *this;
}

NodeSpec& NodeSpec::Group(float alpha) {
  steps_.push_back([=](Node& n) { Ensure<CanvasGroup>(n).SetAlpha(alpha); });
  return *this;
}

NodeSpec& NodeSpec::Mask() {
  steps_.push_back([](Node& n) { Ensure<RectMask>(n); });
  return *this;
}

NodeSpec& NodeSpec::Bind(Node** out) {
  // Written while the tree is still being made, before the children of this node exist. A second
  // Build overwrites it with the new node.
  steps_.push_back([out](Node& n) { *out = &n; });
  return *this;
}

NodeSpec& NodeSpec::Then(std::function<void(Node&)> step) {
  // Kept apart from steps_, since these may rely on nodes elsewhere in the tree that are made
  // later.
  then_.push_back(std::move(step));
  return *this;
}

NodeSpec& NodeSpec::Child(NodeSpec child) {
  children_.push_back(std::move(child));
  return *this;
}

NodeSpec& NodeSpec::Children(std::initializer_list<NodeSpec> children) {
  for (const NodeSpec& child : children) children_.push_back(child);
  return *this;
}

// Creates this node, runs its steps, then descends. A step therefore finds its parent but not yet
// its children. made collects the pairs parent first, in the order of the description, and its
// pointers to the specs hold because Build leaves the description unchanged.
Node* NodeSpec::Make(Engine& engine, Node* parent, bool active,
                     std::vector<std::pair<const NodeSpec*, Node*>>& made) const {
  Node* node = parent ? parent->AddChild(name_, active) : engine.CreateNode(name_, nullptr, active);
  // Every node gets its RectTransform before any step, even when no rect call was made.
  Rt(*node);
  for (const auto& step : steps_) step(*node);
  made.emplace_back(this, node);
  for (const NodeSpec& child : children_) child.Make(engine, node, child.active_, made);
  return node;
}

Node* NodeSpec::Build(Node* parent) const {
  Engine* engine = parent ? &parent->engine() : Engine::Current();
  if (!engine) {
    Log::Error("ui::NodeSpec: no engine to build \"" + name_ + "\" in");
    return nullptr;
  }
  std::vector<std::pair<const NodeSpec*, Node*>> made;
  // The root starts inactive whatever active_ says, which holds back the whole tree until the
  // wiring is done.
  Node* root = Make(*engine, parent, false, made);
  // Runs only now that every node exists, parents before their children.
  for (const auto& [spec, node] : made)
    for (const auto& step : spec->then_) step(*node);
  if (active_) root->SetActive(true);
  return root;
}

NodeSpec Panel(std::string name) { return NodeSpec(std::move(name)); }

// Add returns a reference to the temporary; the move hands its queued steps over without copying
// them.
NodeSpec Image(std::string name) { return std::move(NodeSpec(std::move(name)).Add<engine::Image>()); }

NodeSpec Text(std::string name) { return std::move(NodeSpec(std::move(name)).Add<engine::Text>()); }

NodeSpec Particles(std::string name, std::function<void(ParticleSettings&)> setup) {
  // Size is queued first, so a Size call chained by the caller runs later and wins.
  return std::move(NodeSpec(std::move(name)).Size(10, 10).Add<ParticleSystem>(nullptr, [setup](ParticleSystem& system) {
    if (setup) setup(system.settings);
  }));
}

NodeSpec Button(std::string name) {
  // The Image is queued ahead of anything the caller chains, so a following Sprite or Tint finds
  // it and adds no second one.
  return std::move(NodeSpec(std::move(name)).Add<engine::Image>().Add<engine::Button>());
}

void RegisterTemplate(std::string path, std::function<NodeSpec()> describe) {
  // describe has returned before Build starts, so Bind and Add inside it must not be given the
  // addresses of its locals.
  Resources::RegisterTemplate(std::move(path),
                              [describe = std::move(describe)](Node* parent) { return describe().Build(parent); });
}

}  // namespace engine::ui
