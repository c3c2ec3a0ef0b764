/*
 * Owns one scene and drives it frame by frame. RunFrame advances time, drains posted work and
 * input, then runs fixed steps, updates, routines, tweens, late updates, end-of-frame work,
 * rendering and finally queued destruction. Components register in a flat list; each phase loops
 * over a snapshot of it, so callbacks may add components meanwhile. Destruction runs the callbacks
 * first and frees the memory afterwards, and the component list is compacted once that is done.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/HeadlessRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

// Not owned. An engine takes the place only when it is empty, and its destructor clears it only if
// it still holds that engine.
Engine* gCurrent = nullptr;

// Destruction callbacks may destroy more; this many rounds means something re-queues forever.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

Engine::Engine() : Engine(std::make_unique<HeadlessRenderer>()) {}

Engine::Engine(std::unique_ptr<Renderer> renderer)
    : root_(std::make_unique<Node>(*this, "Scene")),
      renderer_(renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>()),
      routines_(time_) {
  if (!gCurrent) gCurrent = this;
}

Engine::~Engine() {
  // Callbacks first, while everything still exists; then the frames; then the memory.
  ++dispatchDepth_;
  // The raised depth makes DestroyImmediate in a callback defer, so it does not free a node this
  // walk still uses.
  TearDownCallbacks(root_.get());
  --dispatchDepth_;
  routines_.StopAll();
  tweens_.KillAll(false);
  // Freed here and not by member destruction: component destructors call Unregister, which needs
  // components_, and that member would be gone before root_.
  root_->children_.clear();
  root_->components_.clear();
  pendingNodes_.clear();
  pendingComponents_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

Engine* Engine::SetCurrent(Engine* engine) {
  Engine* previous = gCurrent;
  gCurrent = engine;
  return previous;
}

Node* Engine::CreateNode(std::string name, Node* parent, bool active) {
  Node* under = parent ? parent : root_.get();
  if (&under->engine() != this) {
    Log::Error("CreateNode: the parent '" + under->Path() + "' belongs to another engine");
    under = root_.get();
  }
  return under->AddChild(std::move(name), active);
}

Node* Engine::Find(std::string_view path) const { return path.empty() ? nullptr : root_->FindPath(path); }

void Engine::DestroyImmediate(Node* node) {
  if (!node || node->IsSceneRoot()) return;
  if (inFrame_ || dispatchDepth_ > 0) {
    node->Destroy();
    return;
  }
  TearDown(node);
  // No end-of-frame destruction follows out here, so the empty slots are closed now.
  CompactComponents();
}

void Engine::SkipIdleTime(double seconds) {
  if (inFrame_ || !std::isfinite(seconds) || seconds <= 0) return;
  // Ten seconds at timeScale 0.5 add 5 to game time and 10 to real time. The fixed-step
  // accumulator is left alone, so no burst of fixed steps follows.
  time_.timeAsDouble += seconds * std::max(time_.timeScale, 0.0f);
  time_.time = static_cast<float>(time_.timeAsDouble);
  time_.realtimeAsDouble += seconds;
  time_.realtimeSinceStartup = static_cast<float>(time_.realtimeAsDouble);
}

double Engine::SecondsUntilFrameNeeded() const {
  // Components that have an Update are not counted here. One that must keep moving has to mark the
  // engine dirty or have a tween or routine running.
  if (dirty_ || tweens_.ActiveCount() > 0 || MainThreadQueue::Pending() > 0) return 0;
  return routines_.SecondsUntilDue();
}

void Engine::SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : -1; }

int Engine::AddPass(Passes& passes, std::function<void()> pass) {
  // One counter serves all three lists, so a token given to the wrong remove function matches
  // nothing.
  int token = nextPumpToken_++;
  passes.emplace_back(token, std::make_shared<std::function<void()>>(std::move(pass)));
  return token;
}

void Engine::RunPasses(const Passes& passes) {
  // A snapshot: a pass may add or remove passes (they count from the next frame).
  pumpScratch_.clear();
  // The shared pointer keeps a pass alive while it removes itself. A pass removed by an earlier
  // one still runs this time.
  for (const auto& entry : passes) pumpScratch_.push_back(entry.second);
  for (const auto& pass : pumpScratch_)
    if (*pass) (*pass)();
  pumpScratch_.clear();
}

int Engine::AddInputPump(std::function<void()> pump) { return AddPass(inputPumps_, std::move(pump)); }

void Engine::RemoveInputPump(int token) {
  std::erase_if(inputPumps_, [token](const auto& entry) { return entry.first == token; });
}

int Engine::AddEndOfFramePass(std::function<void()> pass) { return AddPass(endOfFramePasses_, std::move(pass)); }

void Engine::RemoveEndOfFramePass(int token) {
  std::erase_if(endOfFramePasses_, [token](const auto& entry) { return entry.first == token; });
}

void Engine::NotifyBackKey() {
  if (backKeyCaptures_.empty()) {
    onBackKey.Invoke();
    return;
  }
  // A copy: the handler may release its capture (closing the view it belongs to).
  const std::shared_ptr<std::function<void()>> newest = backKeyCaptures_.back().second;
  (*newest)();
}

int Engine::CaptureBackKey(std::function<void()> handler) { return AddPass(backKeyCaptures_, std::move(handler)); }

void Engine::ReleaseBackKey(int token) {
  std::erase_if(backKeyCaptures_, [token](const auto& entry) { return entry.first == token; });
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
  dirty_ = true;
}

RoutineHandle Engine::StartRoutine(Routine routine) { return routines_.Start(nullptr, std::move(routine)); }

size_t Engine::ComponentCount() const { return liveComponents_; }

// ---------------------------------------------------------------------------------------
// The frame: a table of contents.

void Engine::RunFrame(float dt) {
  // A nested frame would refill scratch_ and pumpScratch_ while an outer phase is looping over
  // them.
  if (inFrame_) {
    Log::Error("RunFrame called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  AdvanceTime(dt);
  DrainMainThreadQueue();
  PumpInput();
  RunFixedSteps();
  RunUpdate();
  ResumeFrameRoutines();
  RunTweens();
  RunLateUpdate();
  ResumeEndOfFrameRoutines();
  Render();
  // Comes last, so the raw pointers in the snapshots stay usable through the phases before it.
  DestroyPending();
  inFrame_ = false;
}

void Engine::AdvanceTime(float dt) {
  if (!std::isfinite(dt) || dt < 0) {
    Log::Warning("RunFrame: bad frame time " + std::to_string(dt) + ", using 0");
    dt = 0;
  }
  // Real time also advances by this clamped value, so after a long hitch both clocks run behind
  // the wall clock.
  dt = std::min(dt, time_.maximumDeltaTime);
  float scale = std::max(time_.timeScale, 0.0f);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * scale;
  time_.frameCount += 1;
  time_.timeAsDouble += time_.deltaTime;
  // The sum is kept in double and only copied to float; adding small steps to a large float would
  // lose them to rounding.
  time_.time = static_cast<float>(time_.timeAsDouble);
  time_.realtimeAsDouble += dt;
  time_.realtimeSinceStartup = static_cast<float>(time_.realtimeAsDouble);
  // Exponential smoothing keeps a frame hitch from jolting speed-based motion.
  time_.smoothDeltaTime = time_.frameCount == 1
                              ? time_.deltaTime
                              : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
}

void Engine::DrainMainThreadQueue() { MainThreadQueue::Drain(); }

void Engine::PumpInput() { RunPasses(inputPumps_); }

void Engine::RunFixedSteps() {
  // A step of zero or less would never drain the accumulator, and the loop below would not end.
  if (time_.fixedDeltaTime <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  // Same tolerance as the routine waits: 0.02 s of 1/60 s frames must not drift a step late.
  bool first = true;
  while (fixedAccumulator_ + 1e-6 >= time_.fixedDeltaTime) {
    if (first) RunPendingStarts();  // Start comes before a component's first fixed step too
    first = false;
    // With a step of 0.02 and 0.05 s accumulated, two steps run and 0.01 carries over to the next
    // frame.
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedStepCount += 1;
    time_.fixedTime += time_.fixedDeltaTime;
    // Taken anew for each step, since the previous one may have added components.
    SnapshotComponents();
    for (Component* c : scratch_)
      if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->FixedUpdate();
    routines_.ResumeFixedStep();
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::RunPendingStarts() {
  // Components added by a Start are not in this snapshot and wait for the next call.
  SnapshotComponents();
  for (Component* c : scratch_) {
    if (!c->started_ && c->awoken_ && !c->destroying_ && c->isActiveAndEnabled()) {
      // Set before the call, so started() is already true inside Start and a later pass skips it.
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunUpdate() {
  // Every pending Start runs before any Update of the frame.
  RunPendingStarts();
  // A component created during the Starts appears here but has not started, so its first Update
  // waits for a later frame.
  SnapshotComponents();
  for (Component* c : scratch_)
    if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->Update();
}

void Engine::ResumeFrameRoutines() { routines_.ResumeFrame(); }

void Engine::RunTweens() {
  if (tweens_.Update(time_.deltaTime, time_.unscaledDeltaTime)) MarkDirty();
}

void Engine::RunLateUpdate() {
  SnapshotComponents();
  // Checked per component at its turn, because an earlier callback may have disabled or destroyed
  // a later one.
  for (Component* c : scratch_)
    if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) c->LateUpdate();
}

void Engine::ResumeEndOfFrameRoutines() {
  RunPasses(endOfFramePasses_);
  routines_.ResumeEndOfFrame();
}

void Engine::Render() { renderer_->Render(*this); }

void Engine::DestroyPending() {
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (pendingNodes_.empty() && pendingComponents_.empty()) break;
    // Moved out, so objects destroyed by callbacks gather in fresh lists for the next round.
    auto components = std::move(pendingComponents_);
    auto nodes = std::move(pendingNodes_);
    pendingComponents_.clear();
    pendingNodes_.clear();
    // The references are resolved one by one, so a component already freed in this round is
    // skipped.
    for (auto& ref : components)
      if (Component* c = ref.Get()) TearDown(c);
    // A node whose ancestor went first reads null here.
    for (auto& ref : nodes)
      if (Node* n = ref.Get()) TearDown(n);
  }
  if (!pendingNodes_.empty() || !pendingComponents_.empty())
    Log::Error("Destruction callbacks keep destroying more objects; the rest waits for the next frame");
  CompactComponents();
}

// ---------------------------------------------------------------------------------------

void Engine::Register(Component* component) {
  component->registryIndex_ = components_.size();
  components_.push_back(component);
  ++liveComponents_;
}

void Engine::Unregister(Component* component) {
  size_t index = component->registryIndex_;
  if (index < components_.size() && components_[index] == component) {
    // The slot is emptied, not erased, so the indices stored in other components stay valid. The
    // check above makes a repeated call harmless.
    components_[index] = nullptr;
    --liveComponents_;
  }
  component->registryIndex_ = static_cast<size_t>(-1);
}

void Engine::CompactComponents() {
  // Equal counts mean there are no empty slots.
  if (liveComponents_ == components_.size()) return;
  size_t out = 0;
  for (Component* c : components_) {
    if (!c) continue;
    // Keeps registration order: A, null, C becomes A at 0 and C at 1, and C's stored index is
    // updated to match.
    c->registryIndex_ = out;
    components_[out++] = c;
  }
  components_.resize(out);
}

void Engine::SnapshotComponents() {
  scratch_.clear();
  for (Component* c : components_)
    if (c) scratch_.push_back(c);
}

void Engine::QueueDestroy(Node* node) { pendingNodes_.emplace_back(node); }
void Engine::QueueDestroy(Component* component) { pendingComponents_.emplace_back(component); }

// Walks from parent to children and frees nothing. On each node, every OnDisable runs before the
// first OnDestroy, so components can still reach their siblings.
void Engine::TearDownCallbacks(Node* node) {
  node->destroying_ = true;
  // A copy, because callbacks may add components to the node and change the list.
  std::vector<Component*> list;
  for (const auto& c : node->components_) list.push_back(c.get());
  for (Component* c : list) {
    c->destroying_ = true;
    if (c->enabledCalled_) {
      // Cleared first, so SetEnabled(false) inside OnDisable does not call it again.
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : list) {
    if (c->destroyed_) continue;
    // Set before OnDestroy, so the component can no longer start routines from there.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    // After the callbacks, to catch what they started as well.
    routines_.StopAll(c);
    tweens_.KillTarget(c, false);
  }
  tweens_.KillTarget(node, false);
  std::vector<Node*> kids;
  for (const auto& child : node->children_) kids.push_back(child.get());
  // A child that a callback moved to another parent is skipped and survives.
  for (Node* child : kids)
    if (child->parent_ == node) TearDownCallbacks(child);
}

void Engine::TearDown(Node* node) {
  if (!node || node->IsSceneRoot()) return;
  ++dispatchDepth_;
  TearDownCallbacks(node);
  --dispatchDepth_;
  // Callbacks may have moved it; free it from wherever it now is.
  Node* parent = node->parent_;
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& c) { return c.get() == node; });
  if (it != siblings.end()) {
    // Taken out of the list before it dies at the end of this block, so its destructors run with
    // the sibling list already consistent.
    std::unique_ptr<Node> dead = std::move(*it);
    siblings.erase(it);
  }
  MarkDirty();
}

void Engine::TearDown(Component* component) {
  // Read now, because the list that owns the component is needed after the callbacks.
  Node* node = component->node_;
  ++dispatchDepth_;
  component->destroying_ = true;
  if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    component->OnDisable();
  }
  // Guards against a second OnDestroy if a subtree teardown has already delivered it.
  if (!component->destroyed_) {
    component->destroyed_ = true;
    if (component->awoken_) component->OnDestroy();
  }
  routines_.StopAll(component);
  tweens_.KillTarget(component, false);
  --dispatchDepth_;
  auto& list = node->components_;
  auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
  if (it != list.end()) {
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
  }
  MarkDirty();
}

}  // namespace engine
