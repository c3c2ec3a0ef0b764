/*
 * Maintains the scene tree: each node owns its children and components, and caches two values
 * derived from its ancestors, active state and world matrix. Transform setters store the local
 * value, invalidate the subtree's matrices and mark the engine dirty; localToWorld rebuilds on
 * demand. Activation changes are pushed down at once and fire component callbacks, which may
 * re-enter the tree, so the loops around them work on copies and recheck state. Destroy marks the
 * subtree and leaves removal to the engine's queue.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() {
  // Components first: their destructors leave the engine's list while the node still stands.
  components_.clear();
  children_.clear();
}

Node* Node::GetChild(size_t index) const {
  if (index >= children_.size()) {
    Log::Warning("Node '" + Path() + "' has no child at index " + std::to_string(index));
    return nullptr;
  }
  return children_[index].get();
}

// The child's active state is settled before it joins the list; having no components yet, it needs
// no callbacks. Under a node being destroyed it inherits that mark, because MarkDestroying has
// already passed.
Node* Node::AddChild(std::string name, bool active) {
  auto child = std::make_unique<Node>(*engine_, std::move(name));
  Node* raw = child.get();
  raw->parent_ = this;
  raw->activeSelf_ = active;
  raw->activeInHierarchy_ = active && activeInHierarchy_;
  if (destroying_) raw->destroying_ = true;
  children_.push_back(std::move(child));
  Changed();
  return raw;
}

bool Node::IsChildOf(const Node* ancestor) const {
  if (!ancestor) return false;
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
  if (IsSceneRoot()) {
    Log::Error("The scene root cannot be moved");
    return;
  }
  Node* target = newParent ? newParent : &engine_->root();
  if (target == parent_) return;
  if (target == this || target->IsChildOf(this)) {
    Log::Error("Node '" + Path() + "' cannot be moved under itself or one of its descendants");
    return;
  }
  if (target->engine_ != engine_) {
    Log::Error("Node '" + Path() + "' cannot be moved to another engine's scene");
    return;
  }
  Vec3 worldPos;
  Quat worldRot;
  Vec3 worldScale;
  // World values must be read before parent_ changes, since they are computed through it.
  if (worldPositionStays) {
    worldPos = worldPosition();
    worldRot = worldRotation();
    worldScale = lossyScale();
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  target->children_.push_back(std::move(self));
  parent_ = target;
  if (worldPositionStays) {
    localPosition_ = target->InverseTransformPoint(worldPos);
    localRotation_ = (target->worldRotation().Inverse() * worldRot).Normalized();
    // Solves world = parent * local for the scale: with a parent scale of 2, a world scale of 3
    // needs a local 1.5. A zero parent scale can't be undone, so that axis gets 0.
    Vec3 ps = target->lossyScale();
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  MarkTransformChanged();
  Changed();
  // Last, because it may run callbacks, which should find the move complete.
  UpdateActiveInHierarchy();
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int count = static_cast<int>(siblings.size());
  index = std::clamp(index, 0, count - 1);
  int current = GetSiblingIndex();
  if (index == current) return;
  // Both rotations shift only the nodes between the two places: in A B C D, moving D to 1 gives A
  // D B C, and moving A to 2 gives B C A D.
  if (index < current)
    std::rotate(siblings.begin() + index, siblings.begin() + current, siblings.begin() + current + 1);
  else
    std::rotate(siblings.begin() + current, siblings.begin() + current + 1, siblings.begin() + index + 1);
  Changed();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::Find(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

// Empty parts are skipped, so "a//b" and "a/b/" both find a/b, and a path without names returns
// this node. Where siblings share a name, Find takes the first and the search doesn't go back to
// try the others.
Node* Node::FindPath(std::string_view path) const {
  const Node* node = this;
  size_t start = 0;
  while (node && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!part.empty()) node = node->Find(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(node);
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n && !n->IsSceneRoot(); n = n->parent_) chain.push_back(n);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Changed();
  UpdateActiveInHierarchy();
}

void Node::UpdateActiveInHierarchy() {
  bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  // An unchanged result ends the walk: the descendants depend only on this value and their own
  // flags, so they need no update either.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ++engine_->dispatchDepth_;
  if (now)
    ActivateComponents();
  else
    DeactivateComponents();
  // Callbacks may move children away or add new ones (created in the right state already);
  // each child recomputes from its current parent.
  std::vector<Node*> kids;
  kids.reserve(children_.size());
  for (const auto& c : children_) kids.push_back(c.get());
  for (Node* child : kids)
    if (child->parent_ == this) child->UpdateActiveInHierarchy();
  --engine_->dispatchDepth_;
}

// Awake runs once in a component's life, OnEnable on each activation while enabled. Flags are set
// before the calls so a re-entrant activation doesn't repeat them. A component attached during a
// callback isn't in the copied list; Attach wakes it.
void Node::ActivateComponents() {
  std::vector<Component*> list;
  list.reserve(components_.size());
  for (const auto& c : components_) list.push_back(c.get());
  for (Component* c : list) {
    if (!activeInHierarchy_) return;  // a callback deactivated us again
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!activeInHierarchy_) return;
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void Node::DeactivateComponents() {
  std::vector<Component*> list;
  list.reserve(components_.size());
  for (const auto& c : components_) list.push_back(c.get());
  for (Component* c : list) {
    if (activeInHierarchy_) return;  // a callback activated us again
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    // A routine ends with its owner's activity.
    engine_->routines().StopAll(c);
  }
}

// The component is owned, linked to its node and registered before Awake, so that callback can
// already use them.
void Node::Attach(std::unique_ptr<Component> owned) {
  Component* c = owned.get();
  c->node_ = this;
  if (destroying_) c->destroying_ = true;
  components_.push_back(std::move(owned));
  engine_->Register(c);
  engine_->MarkDirty();
  if (!activeInHierarchy_) return;  // awakes when the node is first activated
  ++engine_->dispatchDepth_;
  c->awoken_ = true;
  c->Awake();
  if (activeInHierarchy_ && c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  --engine_->dispatchDepth_;
}

void Node::SetLocalPosition(Vec3 position) {
  if (position == localPosition_) return;
  localPosition_ = position;
  MarkTransformChanged();
  Changed();
}

void Node::SetLocalRotation(Quat rotation) {
  if (rotation == localRotation_) return;
  localRotation_ = rotation;
  MarkTransformChanged();
  Changed();
}

void Node::SetLocalScale(Vec3 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  MarkTransformChanged();
  Changed();
}

void Node::SetWorldPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quat Node::worldRotation() const { return parent_ ? parent_->worldRotation() * localRotation_ : localRotation_; }

void Node::SetWorldRotation(Quat rotation) {
  SetLocalRotation(parent_ ? (parent_->worldRotation().Inverse() * rotation).Normalized() : rotation);
}

// A per-axis product that ignores rotation between levels, so under a rotated, unevenly scaled
// parent it only approximates the real stretch.
Vec3 Node::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

const Mat4& Node::localToWorld() const {
  if (worldDirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // Recursion refreshes stale ancestors first, so a clean node implies clean ancestors.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

// Goes through the whole subtree without stopping at nodes already dirty, since their versions
// must advance too. Code that writes a local transform field has to call this or world_ goes
// stale.
void Node::MarkTransformChanged() {
  ++transformVersion_;
  worldDirty_ = true;
  for (const auto& child : children_) child->MarkTransformChanged();
}

void Node::Changed() { engine_->MarkDirty(); }

void Node::Destroy() {
  if (IsSceneRoot()) {
    Log::Error("The scene root cannot be destroyed");
    return;
  }
  // Already marked, by its own Destroy or an ancestor's; returning here keeps it from being queued
  // twice.
  if (destroying_) return;
  MarkDestroying();
  engine_->QueueDestroy(this);
}

void Node::MarkDestroying() {
  destroying_ = true;
  for (const auto& c : components_) c->destroying_ = true;
  for (const auto& child : children_) child->MarkDestroying();
}

}  // namespace engine
