/*
 * Ties a component to its node's engine: enabling it fires the matching callbacks, routines start
 * under its ownership, and removal is queued, not immediate. Without a node the enabled flag is
 * still stored, but routines are refused and Destroy does nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() {
  if (node_) node_->engine().Unregister(this);
}

Engine* Component::engine() const { return node_ ? &node_->engine() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!node_) return;
  node_->engine().MarkDirty();
  if (!node_->activeInHierarchy() || destroyed_) return;
  // enabledCalled_ pairs the callbacks, so OnDisable follows only a delivered OnEnable. It is set
  // before the call, so a nested SetEnabled sees the new state.
  if (enabled && awoken_ && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_ || destroyed_) {
    Log::Warning("Routine could not be started: its component is not on a live node");
    return {};
  }
  if (!node_->activeInHierarchy()) {
    Log::Warning("Routine could not be started because the node '" + node_->Path() + "' is inactive");
    return {};
  }
  return node_->engine().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (node_) node_->engine().routines().StopAll(this);
}

void Component::Destroy() {
  if (destroying_ || destroyed_ || !node_) return;
  // Set at once, so a second Destroy queues nothing.
  destroying_ = true;
  node_->engine().QueueDestroy(this);
}

}  // namespace engine
