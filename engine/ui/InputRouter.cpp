/*
 * Turns queued input events into calls on UI handlers. Push() announces and queues an event, and
 * Pump() later processes the queue in order. A press hit-tests the UI and stores one target per
 * kind of handler in a PointerState, which later moves and the release use until the pointer is
 * removed. Handlers may change the pointer list while they run, so the state is looked up again by
 * id after a delivery. Key presses are instead matched against bound chords and invoke the event
 * of each matching action.
 */
#include "engine/ui/InputRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Disabled or dying components do not count, so the search in FindHandlerNode() goes on to the
// parent when a node has only such handlers.
template <class Handler>
bool HasHandler(const Node* node) {
  for (const auto& c : node->components())
    if (dynamic_cast<Handler*>(c.get()) && c->enabled() && !c->destroying()) return true;
  return false;
}

// The nearest node at or above from with an enabled handler of the kind; null when none.
template <class Handler>
Node* FindHandlerNode(Node* from) {
  // A press on a label inside a button resolves to the button this way. The scene root itself is
  // never a target.
  for (Node* n = from; n && !n->IsSceneRoot(); n = n->parent())
    if (n->activeInHierarchy() && HasHandler<Handler>(n)) return n;
  return nullptr;
}

// Calls every enabled handler component of the target. Handlers may change the tree, so
// the components are collected first and each is re-checked through a weak handle.
template <class Handler, class Call>
void Deliver(const Ref<Node>& target, Call&& call) {
  Node* node = target.Get();
  // The target was stored at press time and may have been destroyed or deactivated since.
  if (!node || !node->activeInHierarchy()) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : node->components())
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  for (const Ref<Component>& handler : handlers) {
    Component* component = handler.Get();
    if (!component || !component->isActiveAndEnabled() || component->destroying()) continue;
    call(*dynamic_cast<Handler*>(component));
  }
}

}  // namespace

InputRouter::InputRouter(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {
  Bind("undo", {Key::Z, ModCtrl});
  Bind("hint", {Key::H, ModNone});
  Bind("fullscreen", {Key::F11, ModNone});
}

void InputRouter::Push(const InputEvent& event) {
  onPush.Invoke(event);
  queue_.push_back(event);
}

void InputRouter::Pump() {
  // Handlers may push events (tests, tools); those wait for the next phase.
  std::swap(queue_, draining_);
  for (const InputEvent& event : draining_) Process(event);
  draining_.clear();
}

void InputRouter::Process(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::PointerDown:
      PointerDown(event);
      break;
    case InputEvent::Type::PointerMove:
      PointerMove(event);
      break;
    case InputEvent::Type::PointerUp:
      PointerUp(event, false);
      break;
    case InputEvent::Type::PointerCancel:
      PointerUp(event, true);
      break;
    case InputEvent::Type::KeyDown:
      KeyDown(event);
      break;
    case InputEvent::Type::KeyUp:
      break;
  }
}

// At zero, the first move event of a pointer with a drag target starts the drag, because
// PointerMove() only holds back distances below the threshold.
void InputRouter::SetDragThreshold(float pixels) { dragThreshold_ = std::max(0.0f, pixels); }

// Appends without replacing, so an action can have several chords; Unbind() removes them all.
void InputRouter::Bind(std::string action, KeyChord chord) { bindings_.emplace_back(std::move(action), chord); }

void InputRouter::Unbind(std::string_view action) {
  std::erase_if(bindings_, [&](const auto& binding) { return binding.first == action; });
}

// Creates the event on first request, so a listener can subscribe before the action has any chord,
// and KeyDown() can invoke an action that has no listeners.
Event<>& InputRouter::Action(std::string_view action) {
  auto it = actions_.find(action);
  if (it == actions_.end()) it = actions_.emplace(std::string(action), Event<>{}).first;
  return it->second;
}

bool InputRouter::IsPointerDown(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const PointerState& p) { return p.id == pointerId; });
}

bool InputRouter::IsDragging(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const PointerState& p) { return p.id == pointerId && p.dragging; });
}

InputRouter::PointerState* InputRouter::Find(int pointerId) {
  for (PointerState& p : pointers_)
    if (p.id == pointerId) return &p;
  return nullptr;
}

PointerEvent InputRouter::MakeEvent(const PointerState& state, Vec2 position, Vec2 delta) const {
  return {position, delta, state.pressPosition, state.id};
}

void InputRouter::PointerDown(const InputEvent& event) {
  // A press without the release of the previous one (lost by the backend) ends that one.
  if (Find(event.pointerId))
    PointerUp(InputEvent{InputEvent::Type::PointerCancel, event.pointerId, event.position}, true);

  Node* hit = ui_.HitTest(event.position);
  PointerState state;
  state.id = event.pointerId;
  state.pressPosition = state.lastPosition = state.lastDragPosition = event.position;
  if (hit) {
    // Each kind is searched separately, so a button inside a scroll view can take the click while
    // the scroll view takes the drag.
    state.downTarget = FindHandlerNode<IPointerDownHandler>(hit);
    state.upTarget = FindHandlerNode<IPointerUpHandler>(hit);
    state.clickTarget = FindHandlerNode<IPointerClickHandler>(hit);
    state.dragTarget = FindHandlerNode<IDragHandler>(hit);
  }
  // Stored before delivery, so IsPointerDown() is already true inside OnPointerDown, and stored
  // even when nothing was hit.
  pointers_.push_back(state);
  const PointerEvent e = MakeEvent(state, event.position, {});
  Deliver<IPointerDownHandler>(state.downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void InputRouter::PointerMove(const InputEvent& event) {
  PointerState* found = Find(event.pointerId);
  if (!found) return;  // hovering: nothing listens
  const int id = found->id;
  const Vec2 position = event.position;
  const Vec2 stepDelta = position - found->lastPosition;
  found->lastPosition = position;
  if (!found->dragTarget) return;

  if (!found->dragging) {
    // Measured from the press and not from the last move, so many small steps add up to a drag.
    if ((position - found->pressPosition).Length() < dragThreshold_) return;
    found->dragging = true;
    // A copy, because the handlers called below may change pointers_ and leave found dangling.
    const PointerState snapshot = *found;
    // A drag taken over by something else (a scroll view around a button) releases the press.
    if (snapshot.upTarget && snapshot.upTarget != snapshot.dragTarget) {
      const PointerEvent up = MakeEvent(snapshot, position, stepDelta);
      Deliver<IPointerUpHandler>(snapshot.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      // Cleared so that PointerUp() does not deliver a second release to the same target.
      if (PointerState* s = Find(id)) s->upTarget.Reset();
    }
    if (PointerState* s = Find(id)) s->clickTarget.Reset();
    const PointerEvent begin = MakeEvent(snapshot, position, stepDelta);
    Deliver<IBeginDragHandler>(snapshot.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
  }
  // The first step carries everything moved below the threshold, so a dragged object stays
  // under the finger: the drag deltas always add up to the pointer's travel.
  PointerState* state = Find(id);
  // A handler above may have ended this pointer or replaced it with a new press under the same id,
  // which is not dragging.
  if (!state || !state->dragging) return;
  // With a threshold of 10 and moves to 6, 14 and 20 along one axis from a press at 0, the first
  // OnDrag gets a delta of 14 and the second gets 6.
  const PointerEvent drag = MakeEvent(*state, position, position - state->lastDragPosition);
  state->lastDragPosition = position;
  const Ref<Node> target = state->dragTarget;
  Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(drag); });
}

// Runs while the pointer is still listed, so IsDragging() normally stays true in these handlers.
// The id and target are copied first because state refers into pointers_ and must not be used once
// OnDrag has run.
void InputRouter::EndDrag(PointerState& state, Vec2 position) {
  const int id = state.id;
  const Ref<Node> target = state.dragTarget;
  // A release away from the last drag position sends one more OnDrag, so the deltas reach the
  // release point before the drag ends.
  if (!(position == state.lastDragPosition)) {
    const PointerEvent drag = MakeEvent(state, position, position - state.lastDragPosition);
    state.lastDragPosition = position;
    Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(drag); });
  }
  PointerState* s = Find(id);
  // OnEndDrag is still sent if OnDrag removed the pointer; the release position then stands in for
  // the press position.
  const PointerEvent end = s ? MakeEvent(*s, position, {}) : PointerEvent{position, {}, position, id};
  Deliver<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(end); });
}

void InputRouter::PointerUp(const InputEvent& event, bool cancelled) {
  PointerState* found = Find(event.pointerId);
  if (!found) return;
  const int id = found->id;
  if (found->dragging) EndDrag(*found, event.position);

  // Handlers above may have pushed or removed pointers: work from a copy from here on.
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const PointerState& p) { return p.id == id; });
  if (it == pointers_.end()) return;
  const PointerState state = *it;
  // Removed before delivery, so IsPointerDown() is already false in the release and click
  // handlers, unless the same id has been pressed again.
  pointers_.erase(it);

  const PointerEvent e = MakeEvent(state, event.position, event.position - state.lastPosition);
  Deliver<IPointerUpHandler>(state.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // A cancelled press still gets its OnPointerUp above, but no click.
  if (cancelled || state.dragging || !state.clickTarget) return;
  // A click needs the release over the control that was pressed.
  Node* hit = ui_.HitTest(event.position);
  // Compares the handler nodes and not the raw hits, so pressing a button's icon and releasing
  // over its label still clicks.
  if (hit && FindHandlerNode<IPointerClickHandler>(hit) == state.clickTarget.Get())
    Deliver<IPointerClickHandler>(state.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

void InputRouter::KeyDown(const InputEvent& event) {
  if (event.repeat) return;  // one event per press
  if (event.key == Key::Escape || event.key == Key::Back) engine_.NotifyBackKey();
  // Other modifier bits are dropped, and the rest must match exactly: Ctrl+Shift+Z does not fire
  // an action bound to Ctrl+Z.
  const KeyChord chord{event.key, static_cast<uint8_t>(event.modifiers & (ModCtrl | ModShift | ModAlt))};
  // Names are collected before anything is invoked, so a listener may call Bind() or Unbind(). An
  // action bound twice to the same chord fires once.
  std::vector<std::string> fired;
  for (const auto& [action, bound] : bindings_)
    if (bound == chord && std::find(fired.begin(), fired.end(), action) == fired.end()) fired.push_back(action);
  for (const std::string& action : fired) Action(action).Invoke();
}

}  // namespace engine
