#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TweenRunner.h"

namespace engine {

// One scene and its frame loop. RunFrame(dt) is the whole loop body: the desktop backend
// pumps OS events, calls it and presents; tests call it with a fixed 1/60 s.
class Engine {
 public:
  // Uses a HeadlessRenderer until SetRenderer is called. The first engine alive becomes
  // Current() unless one is set.
  Engine();
  explicit Engine(std::unique_ptr<Renderer> renderer);
  // Destroys the whole scene (OnDisable / OnDestroy run) and, if current, clears Current().
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose scene the game's singletons live in; null when none is set.
  static Engine* Current();
  // Makes an engine current and returns the previous one (null clears it).
  static Engine* SetCurrent(Engine* engine);

  // --- scene ---
  // The invisible root above every top-level node.
  Node& root() { return *root_; }
  // A new node under parent (null: top level).
  Node* CreateNode(std::string name, Node* parent = nullptr, bool active = true);
  // A node by path from the top level ("Canvas/UIGame/Top"), or null.
  Node* Find(std::string_view path) const;
  // Destroys a node now, with its callbacks. Inside a frame it is deferred like Destroy().
  void DestroyImmediate(Node* node);

  // --- the frame ---
  // Runs one frame of dt real seconds (clamped to time.maximumDeltaTime).
  void RunFrame(float dt);
  // Moves game and real time on by a stretch in which the scene needed no frame (the desktop
  // loop slept through SecondsUntilFrameNeeded), without running one: nothing moved, so no
  // component needs the time in steps, and a routine waiting for seconds comes due on time
  // however long the stretch. Unlike a frame's time it is not clamped. Ignored inside a frame.
  void SkipIdleTime(double seconds);
  // True while RunFrame is running.
  bool inFrame() const { return inFrame_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // Set by any change a redraw must show (transform, active state, tree, tweens, widgets).
  void MarkDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }

  // Real seconds the scene can go without a frame: 0 while something is due (a change to draw,
  // a running tween, work posted from another thread, a routine waiting for a frame), else
  // the time to the next timed routine, or infinity when only input can change anything.
  // An idle desktop loop sleeps this long.
  double SecondsUntilFrameNeeded() const;

  // Frames per second the desktop loop aims for (stored here; the loop honours it).
  void SetTargetFrameRate(int fps);
  int targetFrameRate() const { return targetFrameRate_; }

  // Work run at the start of each frame's input phase, in the order added (the UI layer's
  // pointer routing registers here). Returns a token for RemoveInputPump.
  int AddInputPump(std::function<void()> pump);
  void RemoveInputPump(int token);
  // Work run at the start of each frame's end-of-frame phase, before the routines waiting for
  // it, in the order added (the UI layer's layout registers here). Unlike a routine waiting
  // for every frame end, it does not keep an idle loop awake. Returns a token for
  // RemoveEndOfFramePass.
  int AddEndOfFramePass(std::function<void()> pass);
  void RemoveEndOfFramePass(int token);

  // The app went to the background (true) or came back (false).
  Event<bool> onApplicationPause;
  // The back key (Escape, Android back) was pressed.
  Event<> onBackKey;
  void NotifyApplicationPause(bool paused) { onApplicationPause.Invoke(paused); }
  // Hands the press to the newest capture when one is held, else to onBackKey's listeners.
  void NotifyBackKey();
  // A view drawn over everything (a full-screen ad, say) takes the back key for itself while it
  // shows, as a phone gives it to the topmost window: the screens below never see the press.
  // Returns a token for ReleaseBackKey.
  int CaptureBackKey(std::function<void()> handler);
  void ReleaseBackKey(int token);

  Renderer& renderer() { return *renderer_; }
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  RoutineScheduler& routines() { return routines_; }
  TweenRunner& tweens() { return tweens_; }

  // Starts a routine owned by the engine itself (stops only when stopped or at teardown).
  RoutineHandle StartRoutine(Routine routine);

  // Components alive in the scene (registration order), for tools and tests.
  size_t ComponentCount() const;

 private:
  friend class Node;
  friend class Component;

  // The phases of RunFrame, in order.
  void AdvanceTime(float dt);
  void DrainMainThreadQueue();
  void PumpInput();
  void RunFixedSteps();
  void RunUpdate();
  void RunPendingStarts();
  void ResumeFrameRoutines();
  void RunTweens();
  void RunLateUpdate();
  void ResumeEndOfFrameRoutines();
  void Render();
  void DestroyPending();

  void Register(Component* component);
  void Unregister(Component* component);
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  // Calls OnDisable / OnDestroy on a subtree, stops its routines and tweens, then frees it.
  void TearDown(Node* node);
  void TearDown(Component* component);
  void TearDownCallbacks(Node* node);
  void CompactComponents();
  // Fills scratch_ with the live components.
  void SnapshotComponents();

  std::unique_ptr<Node> root_;
  std::unique_ptr<Renderer> renderer_;
  RoutineScheduler routines_;
  TweenRunner tweens_;
  Time time_;
  double fixedAccumulator_ = 0;
  bool dirty_ = true;
  bool inFrame_ = false;
  int targetFrameRate_ = 60;
  std::vector<Component*> components_;  // null slots are compacted after destruction
  size_t liveComponents_ = 0;
  std::vector<Ref<Node>> pendingNodes_;
  std::vector<Ref<Component>> pendingComponents_;
  // Work registered per frame phase, with its removal token.
  using Passes = std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>>;
  int AddPass(Passes& passes, std::function<void()> pass);
  void RunPasses(const Passes& passes);

  Passes inputPumps_;
  Passes endOfFramePasses_;
  Passes backKeyCaptures_;  // newest last
  int nextPumpToken_ = 1;
  int dispatchDepth_ = 0;            // inside lifecycle callbacks: immediate destruction is unsafe
  std::vector<Component*> scratch_;  // per-phase snapshot, reused to keep frames allocation-free
  std::vector<std::shared_ptr<std::function<void()>>> pumpScratch_;
};

}  // namespace engine
