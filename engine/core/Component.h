#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Engine;

// Behaviour attached to a node. The engine calls the lifecycle hooks:
//   Awake      once, when the node is first active in the hierarchy (at AddComponent when it
//              already is; a template built inactive awakes when first activated)
//   OnEnable   after Awake and whenever it becomes active and enabled again
//   Start      once, at the Update phase before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active and enabled
//   OnDisable  when it stops being active and enabled (also before OnDestroy)
//   OnDestroy  when it is destroyed, if it had awoken
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* node() const { return node_; }
  Engine* engine() const;
  bool enabled() const { return enabled_; }
  // Enabling or disabling calls OnEnable / OnDisable when the node is active in the hierarchy.
  void SetEnabled(bool enabled);
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // Whether Destroy was called (it still exists until the end of the frame).
  bool destroying() const { return destroying_; }

  // Components of this node (see Node).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Starts a routine, running it at once to its first suspension. A component that is not
  // active in the hierarchy cannot start one: it logs a warning and returns an empty handle.
  // Routines end when the node is deactivated or the component destroyed; disabling the
  // component alone does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  // Stops every routine this component started.
  void StopAllRoutines();

  // Removes the component at the end of the frame.
  void Destroy();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Engine;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool destroyed_ = false;                          // OnDestroy ran
  size_t registryIndex_ = static_cast<size_t>(-1);  // slot in the engine's component list
};

}  // namespace engine

#include "engine/core/Node.h"
