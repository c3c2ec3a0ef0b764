#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleSystem.h"

namespace engine::ui {

// A declarative description of a view tree that reads like the picture it makes:
//
//   ui::Panel("UITipWin").Stretch()
//       .Child(ui::Image("Bg").Sprite("UI/panel").Size(600, 400))
//       .Child(ui::Text("Title").Label("You win").FontSize(40).Pos(0, 150))
//       .Child(ui::Button("BtnNext").Sprite("UI/btn").Size(240, 90).Pos(0, -140).Bind(&next))
//       .Build(parent);
//
// Build makes the whole tree inactive first, runs the Then steps (wiring fields), and only
// then activates it, so every component awakes with its tree complete and wired.
class NodeSpec {
 public:
  explicit NodeSpec(std::string name);

  // --- rect (design units; y up) ---
  NodeSpec& Size(float width, float height);
  // Size beyond the anchors' span: with anchors spread along an edge, (0, h) is a full-width
  // strip h high (Size would fix the width too).
  NodeSpec& SizeDelta(float width, float height);
  // Anchored position: the pivot's offset from its anchors.
  NodeSpec& Pos(float x, float y);
  // Anchors at one point of the parent (0..1 each), e.g. (0.5, 1) for the top edge's middle.
  NodeSpec& Anchor(float x, float y);
  NodeSpec& Anchors(Vec2 min, Vec2 max);
  NodeSpec& Pivot(float x, float y);
  // Fills the parent, inset by the padding.
  NodeSpec& Stretch(Padding insets = {});
  NodeSpec& Scale(float scale);
  NodeSpec& Rotation(float degrees);
  // Depth (z of the local position), for world layers.
  NodeSpec& Depth(float z);
  NodeSpec& Active(bool active);

  // --- graphics (an Image or Text is added when missing) ---
  NodeSpec& Sprite(std::string path);
  NodeSpec& Tint(Color color);
  NodeSpec& Alpha(float alpha);
  // Size from the sprite's native size.
  NodeSpec& NativeSize();
  NodeSpec& PreserveAspect();
  NodeSpec& Filled(FillMethod method, float amount = 1, int origin = 0);
  NodeSpec& Sliced(SliceBorder border);
  NodeSpec& RaycastTarget(bool on);
  NodeSpec& Label(std::string text);
  NodeSpec& FontSize(float size);
  NodeSpec& Align(TextAlign align);
  NodeSpec& Outline(Color color, float width = 1);
  NodeSpec& Wrap();

  // --- behaviour ---
  // Adds a Button when missing and listens to its clicks.
  NodeSpec& OnClick(std::function<void()> action);
  // A CanvasGroup with this alpha (fades of a whole dialog).
  NodeSpec& Group(float alpha = 1);
  // Clips children to this rect.
  NodeSpec& Mask();
  // Adds a component; out receives it (and must outlive Build), setup configures it.
  template <class T>
  NodeSpec& Add(T** out = nullptr, std::function<void(T&)> setup = {}) {
    steps_.push_back([out, setup](Node& node) {
      T* component = node.AddComponent<T>();
      if (setup) setup(*component);
      if (out) *out = component;
    });
    return *this;
  }
  // Configures a component this piece already added (Image, Text, Button, ...).
  template <class T>
  NodeSpec& With(std::function<void(T&)> setup) {
    steps_.push_back([setup](Node& node) {
      if (T* component = node.GetComponent<T>()) setup(*component);
    });
    return *this;
  }
  // Receives the node once made; out must outlive Build (a local of the builder function).
  NodeSpec& Bind(Node** out);
  // Runs after the whole tree exists and before it is activated (wiring references).
  NodeSpec& Then(std::function<void(Node&)> step);

  NodeSpec& Child(NodeSpec child);
  NodeSpec& Children(std::initializer_list<NodeSpec> children);

  // Makes the tree under parent (null: top level of the current engine) and returns its root.
  Node* Build(Node* parent) const;

 private:
  Node* Make(Engine& engine, Node* parent, bool active, std::vector<std::pair<const NodeSpec*, Node*>>& made) const;

  std::string name_;
  bool active_ = true;
  std::vector<std::function<void(Node&)>> steps_;
  std::vector<std::function<void(Node&)>> then_;
  std::vector<NodeSpec> children_;
};

// An empty rect (a container).
NodeSpec Panel(std::string name);
// A rect with an Image.
NodeSpec Image(std::string name);
// A rect with a Text.
NodeSpec Text(std::string name);
// A small rect with a ParticleSystem whose settings setup fills; pieces start at its pivot.
NodeSpec Particles(std::string name, std::function<void(ParticleSettings&)> setup);
// A rect with an Image and a Button.
NodeSpec Button(std::string name);

// Registers a template whose description is made afresh (lazily) at every instantiation.
void RegisterTemplate(std::string path, std::function<NodeSpec()> describe);

}  // namespace engine::ui
