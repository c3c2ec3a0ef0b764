#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;

// A scene object: a name, a place in the tree, an active flag, a local transform and a list
// of components. Nodes are owned by their parent; top-level nodes by the engine's scene root.
// Create them with Engine::CreateNode or Node::AddChild; end them with Destroy().
class Node : public Object {
 public:
  // Prefer Engine::CreateNode / AddChild, which also place the node in the tree.
  Node(Engine& engine, std::string name);
  ~Node() override;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- tree ---
  // The parent; the scene root for a top-level node; null only for the scene root itself.
  Node* parent() const { return parent_; }
  bool IsSceneRoot() const { return parent_ == nullptr; }
  size_t ChildCount() const { return children_.size(); }
  // The child at index, or null (and a warning) when out of range.
  Node* GetChild(size_t index) const;
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  // Creates a child at the end of the children. An inactive child's components do not awake.
  Node* AddChild(std::string name, bool active = true);
  // Moves the node under a new parent (null: the scene root), last among its children. With
  // worldPositionStays the world position, rotation and scale are kept. Moving a node under
  // itself or one of its descendants is refused with an error line.
  void SetParent(Node* newParent, bool worldPositionStays = false);
  bool IsChildOf(const Node* ancestor) const;  // true for any ancestor, false for itself
  int GetSiblingIndex() const;
  // Moves the node among its siblings; indexes are clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // The direct child with this name, or null.
  Node* Find(std::string_view name) const;
  // The descendant reached by child names separated by '/' ("Top/Bar/Button"), or null.
  Node* FindPath(std::string_view path) const;
  // Names from the top-level node down to this one, joined by '/'.
  std::string Path() const;

  // --- active state ---
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation awakes and enables components below; deactivation disables them and stops
  // their routines.
  void SetActive(bool active);

  // --- transform (local to the parent; world is the scene's space) ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  Vec3 worldPosition() const { return localToWorld().Translation(); }
  void SetWorldPosition(Vec3 position);
  Quat worldRotation() const;
  void SetWorldRotation(Quat rotation);
  // World scale as far as a scale can describe it (exact without skew).
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }
  // Bumped on every change of this node's world transform (own or an ancestor's); lets
  // layout and drawing code cache derived values.
  unsigned transformVersion() const { return transformVersion_; }

  // --- components ---
  // Creates and attaches a component; Awake and OnEnable run at once when the node is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    Attach(std::move(owned));
    return component;
  }
  // The first component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // The first T on this node or a descendant, depth first; inactive nodes are skipped unless
  // includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  // Every T on this node and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // The first T on this node or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* found = n->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- lifetime ---
  // Destroys the node and its subtree at the end of the frame (OnDisable, OnDestroy, then
  // freed); weak handles read null from then on.
  void Destroy();
  bool destroying() const { return destroying_; }

 private:
  friend class Engine;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  void ActivateComponents();
  void DeactivateComponents();
  void MarkTransformChanged();
  void MarkDestroying();
  void Changed();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }

  Engine* engine_;
  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 world_;
  mutable bool worldDirty_ = true;
  unsigned transformVersion_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return node_ ? node_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return node_ ? node_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
