/*
 * Covers the node tree: sibling order, lookup by name and path, reparenting, world transforms,
 * redraw marking and component lookups. The tree tests share a fixture with one parent and four
 * children, while the others build their own small scenes in a harness. The transform tests
 * compare world positions with values worked out by hand, and the redraw test counts how often the
 * harness's renderer really draws.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/Harness.h"

namespace engine::testing {
namespace {

// Child names in sibling order, so that an expected order can be written as a plain list.
std::vector<std::string> Names(const Node* parent) {
  std::vector<std::string> out;
  for (const auto& c : parent->children()) out.push_back(c->name());
  return out;
}

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class NodeTree : public ::testing::Test {
 protected:
  // Each test starts from a fresh Parent with children a, b, c, d, at indices 0 to 3.
  void SetUp() override {
    parent = h.engine().CreateNode("Parent");
    for (const char* n : {"a", "b", "c", "d"}) parent->AddChild(n);
  }
  Harness h;
  Node* parent = nullptr;
};

TEST_F(NodeTree, SiblingOrderMoves) {
  struct Case {
    const char* node;
    int index;  // -1: last sibling
    std::vector<std::string> expected;
  };
  // The index is the place the node ends up at, counted with the node itself taken out: b to 2
  // gives a, c, b, d. Indices past either end are clamped, so 99 means last and -5 means first.
  const Case cases[] = {
      {"a", -1, {"b", "c", "d", "a"}}, {"d", 0, {"d", "a", "b", "c"}},  {"b", 2, {"a", "c", "b", "d"}},
      {"c", 99, {"a", "b", "d", "c"}}, {"c", -5, {"c", "a", "b", "d"}}, {"b", 1, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    // Reset to a, b, c, d.
    for (int i = 0; i < 4; ++i) parent->Find(std::string(1, static_cast<char>('a' + i)))->SetSiblingIndex(i);
    Node* n = parent->Find(c.node);
    // -1 is a marker of this table for the other method; it is not passed on as an index.
    if (c.index == -1)
      n->SetAsLastSibling();
    else
      n->SetSiblingIndex(c.index);
    EXPECT_EQ(Names(parent), c.expected) << c.node << " to " << c.index;
  }
  parent->Find("c")->SetAsFirstSibling();
  EXPECT_EQ(parent->Find("c")->GetSiblingIndex(), 0);
}

TEST_F(NodeTree, FindByNameAndPath) {
  Node* deep = parent->Find("b")->AddChild("x")->AddChild("y");
  EXPECT_EQ(parent->Find("c"), parent->GetChild(2));
  EXPECT_EQ(parent->Find("x"), nullptr);  // direct children only
  EXPECT_EQ(parent->FindPath("b/x/y"), deep);
  EXPECT_EQ(h.Find("Parent/b/x/y"), deep);
  // A leading slash is accepted and changes nothing.
  EXPECT_EQ(h.Find("/Parent/b/x/y"), deep);
  EXPECT_EQ(h.Find("Parent/b/nope/y"), nullptr);
  EXPECT_EQ(h.Find(""), nullptr);
  EXPECT_EQ(deep->Path(), "Parent/b/x/y");
  // An index out of range gives null and a warning, so callers have to check the result.
  EXPECT_EQ(parent->GetChild(9), nullptr);
  EXPECT_TRUE(h.log().Contains(LogChannel::Warning, "no child at index 9"));
}

TEST_F(NodeTree, ReparentingUnderItsOwnDescendantIsRefused) {
  Node* a = parent->Find("a");
  Node* inner = a->AddChild("inner");
  // Either move would make a its own ancestor and cut the subtree off from the root, so both are
  // refused with an error and the parent stays.
  a->SetParent(inner);
  a->SetParent(a);
  EXPECT_EQ(a->parent(), parent);
  EXPECT_TRUE(h.log().Contains(LogChannel::Error, "cannot be moved under itself"));
  inner->SetParent(parent->Find("d"));
  EXPECT_EQ(h.Find("Parent/d/inner"), inner);
  EXPECT_TRUE(inner->IsChildOf(parent));
  EXPECT_FALSE(parent->IsChildOf(inner));
  // A null parent makes the node a root, found by its bare name.
  inner->SetParent(nullptr);
  EXPECT_EQ(h.Find("inner"), inner);
}

TEST(NodeTransform, WorldFollowsParentsTranslationRotationAndScale) {
  Harness h;
  Node* board = h.engine().CreateNode("Board");
  board->SetLocalPosition({100, 50, 0});
  board->SetLocalRotation(Quat::Euler(0, 0, 90));
  board->SetLocalScale({2, 2, 1});
  Node* card = board->AddChild("Card");
  card->SetLocalPosition({10, 0, 0});
  // Scaled to 20, turned a quarter counter-clockwise, then moved.
  ExpectNear(card->worldPosition(), {100, 70, 0});
  ExpectNear(card->lossyScale(), {2, 2, 1});
  ExpectNear(card->InverseTransformPoint(card->TransformPoint({3, 4, 0})), {3, 4, 0});

  // Works back through the board: (0, 0) less (100, 50) is (-100, -50), turned back a quarter is
  // (-50, 100), and halved for the scale is (-25, 50).
  card->SetWorldPosition({0, 0, 0});
  ExpectNear(card->worldPosition(), {0, 0, 0});
  ExpectNear(card->localPosition(), {-25, 50, 0});

  // A parent change moves the cached world of the child.
  unsigned version = card->transformVersion();
  board->SetLocalPosition({0, 0, 0});
  // The version rises although the card itself was not touched, so code that caches by version
  // notices moves of an ancestor.
  EXPECT_GT(card->transformVersion(), version);
  ExpectNear(card->worldPosition(), {-100, -50, 0});
}

TEST(NodeTransform, ReparentKeepingWorldPosition) {
  Harness h;
  Node* a = h.engine().CreateNode("A");
  a->SetLocalPosition({10, 10, 0});
  Node* b = h.engine().CreateNode("B");
  b->SetLocalPosition({-5, 0, 0});
  b->SetLocalScale({0.5f, 0.5f, 1});
  b->SetLocalRotation(Quat::Euler(0, 0, 30));
  Node* card = a->AddChild("Card");
  card->SetLocalPosition({1, 2, 0});
  Vec3 before = card->worldPosition();
  // The card must keep its world pose under a parent that is shifted, turned by 30 degrees and
  // half as large, so its local scale has to double to keep the world scale at 1.
  card->SetParent(b, /*worldPositionStays=*/true);
  ExpectNear(card->worldPosition(), before);
  ExpectNear(card->lossyScale(), {1, 1, 1});
  EXPECT_NEAR(Quat::Angle(card->worldRotation(), Quat::Identity()), 0, 0.05f);

  card->SetParent(a, /*worldPositionStays=*/false);
  ExpectNear(card->worldPosition(), a->TransformPoint(card->localPosition()));
}

TEST(NodeDirty, ChangesMarkTheSceneAndIdleFramesDrawNothing) {
  Harness h;
  Node* n = h.engine().CreateNode("N");
  h.RunFrame();
  // The first frame draws the new node, so counting starts after it.
  long redraws = h.renderer().redraws;
  h.RunFrames(5);
  EXPECT_EQ(h.renderer().redraws, redraws);
  EXPECT_FALSE(h.engine().IsDirty());

  // The entries run in order and build on each other. The toggle leaves n inactive, so the child
  // changes after it show that edits below a hidden node also cause a redraw, and the last entry
  // needs the child c added before it.
  const std::function<void()> changes[] = {
      [&] {
        n->SetLocalPosition({1, 2, 3});
      },
      [&] {
        n->SetLocalScale({2, 2, 2});
      },
      [&] { n->SetLocalRotation(Quat::Euler(0, 0, 10)); },
      [&] { n->SetActive(!n->activeSelf()); },
      [&] { n->AddChild("c"); },
      [&] {
        n->GetChild(0)->SetAsLastSibling();
        // Several changes within one frame still cost a single redraw.
        n->AddChild("d")->SetAsFirstSibling();
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    h.RunFrame();
    EXPECT_EQ(h.renderer().redraws, redraws + 1) << "change " << i;
    // Moves the baseline on, so that each change is judged by its own frame.
    redraws = h.renderer().redraws;
  }
  // A destroyed node disappears after the render of its frame: the next frame redraws.
  n->GetChild(0)->Destroy();
  h.RunFrames(2);
  EXPECT_EQ(h.renderer().redraws, redraws + 1);
  redraws = h.renderer().redraws;
  // Setting the same value again is not a change.
  n->SetLocalPosition({1, 2, 3});
  h.RunFrame();
  EXPECT_EQ(h.renderer().redraws, redraws);
}

TEST(NodeComponents, LookupsFollowTheTreeAndSkipInactive) {
  // Plain components without hooks; the value tells which of the two a lookup returned.
  struct Marker : Component {
    explicit Marker(int v) : value(v) {}
    int value;
  };
  struct Other : Component {};
  Harness h;
  Node* root = h.engine().CreateNode("R");
  Node* a = root->AddChild("a");
  Node* b = root->AddChild("b");
  Node* bb = b->AddChild("bb");
  a->AddComponent<Marker>(1);
  bb->AddComponent<Marker>(2);
  root->AddComponent<Other>();
  // GetComponent looks at the node itself, not at its children.
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 1);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  // The search climbs from bb past b, which has none, up to the root.
  EXPECT_EQ(bb->GetComponentInParent<Other>(), root->GetComponent<Other>());
  a->SetActive(false);
  // With a inactive, the first match in tree order is now the one on bb.
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 2);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(/*includeInactive=*/true).size(), 2u);
  // Two markers and one Other: the count includes the component on the inactive node.
  EXPECT_EQ(h.engine().ComponentCount(), 3u);
}

}  // namespace
}  // namespace engine::testing
