#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Runs a function from a chosen hook, to change the scene from inside a pass.
class Hook : public Component {
 public:
  std::function<void()> onUpdate, onAwake, onEnable, onDestroy;

 protected:
  void Awake() override {
    if (onAwake) onAwake();
  }
  void OnEnable() override {
    if (onEnable) onEnable();
  }
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

TEST(Lifecycle, ActiveNodeAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("A");
  auto* rec = node->AddComponent<Recorder>(calls, "a");
  rec->recordUpdates = false;
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  rec->recordUpdates = true;
  h.RunFrame();
  // 1/60 s is below the 0.02 s fixed step: no FixedUpdate yet.
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  h.RunFrame();
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, EveryStartOfAFrameRunsBeforeAnyUpdate) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  h.engine().CreateNode("A")->AddComponent<Recorder>(calls, "a");
  h.engine().CreateNode("B")->AddComponent<Recorder>(calls, "b");
  calls.clear();
  h.RunFrame();
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ((Calls{calls[0], calls[1], calls[2], calls[3]}), (Calls{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST(Lifecycle, TemplateBuiltInactiveAwakesOnlyWhenFirstActivated) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* view = h.engine().CreateNode("UITipWin", nullptr, /*active=*/false);
  Node* child = view->AddChild("Title");
  child->AddComponent<Recorder>(calls, "title");
  view->AddComponent<Recorder>(calls, "view");
  h.RunFrames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());

  view->SetActive(true);
  EXPECT_EQ(calls, (Calls{"view.Awake", "view.OnEnable", "title.Awake", "title.OnEnable"}));

  calls.clear();
  view->SetActive(false);
  view->SetActive(true);
  // Awake never runs twice; disable / enable pair up.
  EXPECT_EQ(calls, (Calls{"view.OnDisable", "title.OnDisable", "view.OnEnable", "title.OnEnable"}));
}

TEST(Lifecycle, InactiveNodesAndDisabledComponentsGetNoUpdates) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* parent = h.engine().CreateNode("P");
  Node* child = parent->AddChild("C");
  auto* rec = child->AddComponent<Recorder>(calls, "c");
  h.RunFrame();
  calls.clear();

  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  h.RunFrames(2);
  EXPECT_EQ(calls, (Calls{"c.OnDisable"}));

  calls.clear();
  parent->SetActive(true);
  rec->SetEnabled(false);
  h.RunFrames(2);
  EXPECT_EQ(calls, (Calls{"c.OnEnable", "c.OnDisable"}));
  EXPECT_FALSE(rec->isActiveAndEnabled());
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("N");
  auto* hook = node->AddComponent<Hook>();
  hook->onUpdate = [&] {
    node->AddComponent<Recorder>(calls, "late");
    hook->onUpdate = nullptr;
  };
  h.RunFrame();
  // Not started yet, so no LateUpdate in the frame it was added.
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
  calls.clear();
  h.RunFrame();
  // Start comes before its first fixed step too.
  EXPECT_EQ(calls, (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndClearsWeakHandles) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("Dialog");
  Node* child = node->AddChild("Body");
  auto* rec = child->AddComponent<Recorder>(calls, "body");
  auto* other = h.engine().CreateNode("Other")->AddComponent<Recorder>(calls, "other");
  Ref<Node> nodeRef = node;
  Ref<Recorder> recRef = rec;
  Ref<Recorder> otherRef = other;
  h.RunFrame();
  calls.clear();

  // Destroyed from inside another component's Update: the rest of the frame still sees it.
  auto* hook = h.engine().CreateNode("Closer")->AddComponent<Hook>();
  hook->onUpdate = [&] {
    node->Destroy();
    calls.clear();
    EXPECT_TRUE(nodeRef);
    EXPECT_EQ(h.Find("Dialog/Body"), child);
    hook->onUpdate = nullptr;
  };
  h.RunFrame();
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(recRef);
  EXPECT_TRUE(nodeRef.IsDestroyed());
  EXPECT_TRUE(otherRef);
  EXPECT_EQ(h.Find("Dialog"), nullptr);
  // No more updates once Destroy was called (no LateUpdate), then its teardown.
  Calls body;
  for (const auto& c : calls)
    if (c.rfind("body.", 0) == 0) body.push_back(c);
  EXPECT_EQ(body, (Calls{"body.OnDisable", "body.OnDestroy"}));
}

TEST(Lifecycle, ComponentNeverAwokenGetsNoOnDestroy) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("T", nullptr, false);
  node->AddComponent<Recorder>(calls, "t");
  node->Destroy();
  h.RunFrame();
  EXPECT_TRUE(calls.empty());
}

TEST(Lifecycle, DestroyFromOnDestroyIsProcessedInTheSameFrame) {
  Harness h;
  Node* a = h.engine().CreateNode("A");
  Node* b = h.engine().CreateNode("B");
  Ref<Node> bRef = b;
  a->AddComponent<Hook>()->onDestroy = [b] { b->Destroy(); };
  a->Destroy();
  h.RunFrame();
  EXPECT_FALSE(bRef);
}

TEST(Lifecycle, DestroyingAComponentAloneKeepsItsNode) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("N");
  auto* rec = node->AddComponent<Recorder>(calls, "r");
  Ref<Recorder> ref = rec;
  rec->Destroy();
  EXPECT_EQ(node->GetComponent<Recorder>(), rec);  // until the end of the frame
  h.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(node->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(h.Find("N"), node);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST(Lifecycle, EngineTeardownRunsDisableAndDestroy) {
  Calls calls;
  {
    Harness h;
    h.engine().CreateNode("A")->AddChild("B")->AddComponent<Recorder>(calls, "b");
    calls.clear();
  }
  EXPECT_EQ(calls, (Calls{"b.OnDisable", "b.OnDestroy"}));
}

TEST(Lifecycle, DeactivatingFromOnEnableStopsTheRestOfTheActivation) {
  Calls calls;  // outlives the harness: teardown still records
  Harness h;
  Node* node = h.engine().CreateNode("N", nullptr, false);
  node->AddComponent<Hook>()->onEnable = [node] { node->SetActive(false); };
  node->AddComponent<Recorder>(calls, "second");
  node->SetActive(true);
  // The second component awakes only once the node really stays active.
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(node->activeInHierarchy());
}

}  // namespace
}  // namespace engine::testing
