/*
 * Follows input from a screen position or key to its receiver. The HitTest cases ask which node
 * lies under a pixel, given layers, groups, masks and perspective. The Pointer cases send presses,
 * moves and releases through the driver and compare the log that recorders write to the shared
 * events list, so order matters as much as content. Keys covers the back key and named chords, and
 * DensityDrag covers how the drag threshold follows the screen's dpi. Px turns canvas units around
 * the centre into pixels, while offsets added to its result are pixels already.
 */
#include "engine/ui/InputRouter.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/ui/AdaptingEventSystemDragThreshold.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class HitTest : public UiScene {};

TEST_F(HitTest, FrontMostTargetWinsAndPassThroughRules) {
  // Back spans 200 units each way from the centre, so it lies under Front, Ghost and Hidden and is
  // what a touch reaches when one of them does not take it.
  Node* back = Box(canvas, "Back", 0, 0, 400, 400);
  Node* front = Box(canvas, "Front", 0, 0, 100, 100);
  Node* ghost = Box(canvas, "Ghost", 150, 0, 100, 100, /*raycast=*/false);
  Node* hidden = Box(canvas, "Hidden", -150, 0, 100, 100);
  hidden->SetActive(false);
  Node* child = Box(back, "BackChild", 0, 150, 50, 50);  // under Front in sibling order
  (void)ghost;
  struct Case {
    const char* name;
    Vec2 pixel;
    Node* expected;
  };
  // The corner point (50, 50) is exactly half of Front's 100 x 100 size away from its centre, so
  // the border belongs to the rectangle.
  const Case cases[] = {
      {"later sibling in front", Px(0, 0), front},
      {"non-raycast image passes through", Px(150, 0), back},
      {"inactive node gets nothing", Px(-150, 0), back},
      {"child above its parent", Px(0, 150), child},
      {"edge counts", Px(50, 50), front},
      {"outside everything", Px(300, 300), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(driver.ui().HitTest(c.pixel), c.expected) << c.name;
}

TEST_F(HitTest, HigherLayerWinsAndGroupsOrMasksBlock) {
  Node* under = Box(canvas, "Under", 0, 0, 400, 400);
  Node* popup = driver.ui().CreateCanvas("Popup", 10);
  Node* dialog = Box(popup, "Dialog", 0, 0, 200, 200);
  EXPECT_EQ(driver.ui().HitTest(Px(0, 0)), dialog);

  auto* group = dialog->AddComponent<CanvasGroup>();
  // With blocking off, the whole dialog is transparent to touches although it is still drawn in
  // the higher layer.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(driver.ui().HitTest(Px(0, 0)), under) << "a non-blocking group lets touches through";
  group->SetBlocksRaycasts(true);

  // A mask hides the part of a child that sticks out of it.
  Node* inner = Box(dialog, "Inner", 0, 0, 600, 50);
  dialog->AddComponent<RectMask>();
  EXPECT_EQ(driver.ui().HitTest(Px(50, 0)), inner);
  // Inner reaches 300 units to each side, but the dialog's mask ends at 100. The touch at 150
  // therefore falls through to the layer below.
  EXPECT_EQ(driver.ui().HitTest(Px(150, 0)), under);
}

TEST_F(HitTest, NodeFoldedFlatCatchesNothing) {
  // A card half-way through its turn is scaled to zero width; it must not catch taps anywhere,
  // least of all around the middle of the screen where a singular matrix would put it.
  Node* under = Box(canvas, "Under", 0, 0, 400, 400);
  Node* turning = Box(canvas, "Turning", 300, 300, 100, 100);
  // Either axis at zero is enough to take the node out of hit testing. The point (0, 0) must still
  // reach Under, and the node's own position must give nothing.
  for (Vec3 scale : {Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
    turning->SetLocalScale(scale);
    EXPECT_EQ(driver.ui().HitTest(Px(0, 0)), under);
    EXPECT_EQ(driver.ui().HitTest(Px(300, 300)), nullptr);
  }
  turning->SetLocalScale({0.5f, 1, 1});
  EXPECT_EQ(driver.ui().HitTest(Px(300, 300)), turning) << "a card narrowed but not flat still takes taps";
}

TEST_F(HitTest, WorldLayerHitsTheNearestThroughPerspective) {
  Node* sea = driver.ui().CreateCanvas("Sea", -1, CanvasMode::World);
  sea->GetComponent<Canvas>()->SetPerspectiveFocal(1000);
  Node* near = Box(sea, "Near", 0, 0, 100, 100);
  near->SetLocalPosition({0, 0, 100});
  Node* far = Box(sea, "Far", 0, 0, 400, 400);  // later in hierarchy but deeper
  far->SetLocalPosition({0, 0, 1000});
  // Unrotated, this box would reach from 300 to 500 across. Turned by 90 degrees it covers 390 to
  // 410 across and 100 up and down, so (400, 80) hits and (480, 0) misses.
  Node* tilted = Box(sea, "Tilted", 400, 0, 200, 20);
  tilted->SetLocalPosition({400, 0, 0});
  tilted->SetLocalEulerAngles({0, 0, 90});  // now 20 wide and 200 high
  struct Case {
    const char* name;
    Vec2 pixel;
    Node* expected;
  };
  // The drawn scale is 1000 / (1000 + z). Near becomes 100 / 1.1, about 45 to each side, and Far
  // becomes 200 wide, 100 to each side; so 80 hits Far alone and 120 hits neither.
  const Case cases[] = {
      {"nearer fish wins", Px(0, 0), near},
      // Far: 400 units at twice the distance draw 200 wide; Near spans about 91.
      {"only the far one there", Px(80, 0), far},
      {"beyond the far one's drawn size", Px(120, 0), nullptr},
      {"rotation counts", Px(400, 80), tilted},
      {"rotated away", Px(480, 0), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(driver.ui().HitTest(c.pixel), c.expected) << c.name;
  // The UI layer above still comes first.
  Node* button = Box(canvas, "Button", 0, 0, 50, 50);
  EXPECT_EQ(driver.ui().HitTest(Px(0, 0)), button);
}

class Pointer : public UiScene {
 protected:
  void SetUp() override {
    card = Box(canvas, "Card", 0, 0, 120, 160);
    recorder = Record(card);
    // A fixed threshold of 10 pixels keeps the distances in these tests independent of the screen
    // density.
    driver.ui().input().SetDragThreshold(10);
  }
  Node* card = nullptr;
  PointerRecorder* recorder = nullptr;
};

TEST_F(Pointer, TapIsPressReleaseClick) {
  ASSERT_TRUE(driver.Tap("Canvas/Card"));
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card", "click:Card"}));
}

// The release goes to the node that was pressed, not to what lies under the pointer, but a click
// also needs the pointer to be over that node.
TEST_F(Pointer, ReleaseElsewhereIsNoClick) {
  driver.Down(Px(0, 0));
  driver.Up(Px(300, 300));
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card"}));
}

TEST_F(Pointer, DragThresholdOnePixelUnderAndAt) {
  struct Case {
    const char* name;
    float distance;
    Strings expected;
  };
  // The threshold itself already counts as a drag. A drag ends before the release is reported, and
  // it suppresses the click even though the pointer is still over the card.
  const Case cases[] = {
      {"one pixel under stays a tap", 9, {"down:Card", "up:Card", "click:Card"}},
      {"at the threshold drags", 10, {"down:Card", "begin:Card", "drag:Card", "end:Card", "up:Card"}},
  };
  for (const Case& c : cases) {
    events.clear();
    driver.Down(Px(0, 0));
    driver.Move(Px(0, 0) + Vec2{c.distance * 0.6f, c.distance * 0.8f});  // diagonal: length is distance
    driver.Up(Px(0, 0) + Vec2{c.distance * 0.6f, c.distance * 0.8f});
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

TEST_F(Pointer, DragDeltasAddUpToThePointerTravel) {
  driver.Down(Px(0, 0));
  // The first two steps are 4 and 8 pixels from the press, below the threshold of 10, and send
  // nothing. The third is about 20.6 away and starts the drag.
  for (Vec2 step : {Vec2{4, 0}, Vec2{8, 0}, Vec2{20, -5}, Vec2{35, -25}}) driver.Move(Px(0, 0) + step);
  driver.Up(Px(0, 0) + Vec2{40, -30});
  // Below the threshold nothing is dragged; the first drag step carries the whole 20 px.
  ASSERT_EQ(recorder->deltas.size(), 3u);
  EXPECT_EQ(recorder->deltas[0], (Vec2{20, -5}));
  EXPECT_EQ(recorder->deltas[1], (Vec2{15, -20}));
  EXPECT_EQ(recorder->deltas[2], (Vec2{5, -5})) << "the release point is delivered as a last step";
  EXPECT_EQ(events.back(), "up:Card");
  EXPECT_FALSE(driver.ui().input().IsPointerDown(0));
}

// Face is the node that is hit but has no handler, so the events climb to Card, and the log shows
// the handler's name rather than Face.
TEST_F(Pointer, EventsBubbleToTheNearestHandler) {
  Node* face = Box(card, "Face", 0, 0, 100, 100);
  (void)face;
  ASSERT_TRUE(driver.Tap("Canvas/Card/Face"));
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card", "click:Card"}));

  // A disabled handler is skipped: the event goes further up.
  events.clear();
  Node* mid = Box(card, "Mid", 0, 0, 100, 100);
  PointerRecorder* midRecorder = Record(mid);
  midRecorder->SetEnabled(false);
  ASSERT_TRUE(driver.Tap("Canvas/Card/Mid"));
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card", "click:Card"}));
}

// Each pointer id keeps its own pressed node: releasing pointer 2 first completes a click on Other
// while pointer 1 still holds Card.
TEST_F(Pointer, TwoPointersAreIndependent) {
  Node* other = Box(canvas, "Other", 200, 0, 100, 100);
  Record(other);
  driver.Down(Px(0, 0), 1);
  driver.Down(Px(200, 0), 2);
  driver.Up(Px(200, 0), 2);
  driver.Up(Px(0, 0), 1);
  EXPECT_EQ(events, (Strings{"down:Card", "down:Other", "up:Other", "click:Other", "up:Card", "click:Card"}));
}

TEST_F(Pointer, ButtonInsideScrollViewLetsGoWhenTheViewDrags) {
  Node* view = Box(canvas, "View", 0, 0, 400, 400);
  auto* scroll = view->AddComponent<ScrollRect>();
  // The content's centre is 200 below the view's, and the button is 300 above that, so it sits 100
  // above the view's centre and is visible for the touch.
  Node* content = Box(view, "Content", 0, -200, 400, 1200);  // taller than the view
  scroll->SetContent(RectTransform::Of(content));
  Node* buttonNode = Box(content, "Btn", 0, 300, 200, 80);
  auto* button = buttonNode->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  harness.RunFrame();

  // The position is read after a frame has run, and again inside each Tap by path, so it follows
  // the content wherever the drag has left it.
  const Vec2 at = driver.CenterOf("Canvas/View/Content/Btn");
  driver.Down(at);
  EXPECT_TRUE(button->pressed());
  EXPECT_LT(buttonNode->localScale().x, 1.0f) << "pressed buttons shrink";
  // Thirty pixels pass the threshold. The button handles the press, but the drag goes to the
  // scroll view above it, which makes the button let go at once, before the release.
  driver.Move(at + Vec2{0, 30});
  EXPECT_FALSE(button->pressed()) << "the scroll view took the drag";
  EXPECT_FLOAT_EQ(buttonNode->localScale().x, 1.0f);
  driver.Up(at + Vec2{0, 30});
  EXPECT_EQ(clicks, 0);

  ASSERT_TRUE(driver.Tap("Canvas/View/Content/Btn"));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  ASSERT_TRUE(driver.Tap("Canvas/View/Content/Btn"));
  EXPECT_EQ(clicks, 1) << "not interactable";
  // The button is made interactable again first, so that the group alone accounts for the missing
  // click in the next step.
  button->SetInteractable(true);
  buttonNode->AddComponent<CanvasGroup>()->SetInteractable(false);
  ASSERT_TRUE(driver.Tap("Canvas/View/Content/Btn"));
  EXPECT_EQ(clicks, 1) << "a non-interactable group disables its buttons";
}

// Destroys its node on the first drag step, as a card view replaced mid-drag would.
class DestroyOnDrag : public UiBehaviour, public IDragHandler, public IEndDragHandler {
 public:
  explicit DestroyOnDrag(int* ends) : UiBehaviour(UiKind::Other), ends_(ends) {}
  void OnDrag(const PointerEvent&) override { node()->Destroy(); }
  void OnEndDrag(const PointerEvent&) override { ++*ends_; }

 private:
  // The counter belongs to the test, because the component is gone by the time it is read.
  int* ends_;
};

TEST_F(Pointer, DragTargetDestroyedMidDragGetsNothingMore) {
  Node* doomed = Box(canvas, "Doomed", 200, 200, 100, 100);
  int ends = 0;
  doomed->AddComponent<DestroyOnDrag>(&ends);
  driver.Down(Px(200, 200));
  driver.Move(Px(200, 200) + Vec2{30, 0});
  // The node has already left the scene once the move has been handled. Later moves and the
  // release must not reach the destroyed target, yet the pointer itself still has to end up
  // released.
  EXPECT_EQ(harness.Find("Canvas/Doomed"), nullptr);
  driver.Move(Px(200, 200) + Vec2{60, 0});
  driver.Up(Px(200, 200) + Vec2{60, 0});
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(driver.ui().input().IsPointerDown(0));
}

TEST_F(Pointer, CancelEndsADragWithoutAClick) {
  driver.Down(Px(0, 0));
  driver.Move(Px(0, 0) + Vec2{20, 0});
  // A cancel is queued directly and takes effect when the next frame processes the input. The card
  // still gets its end and up events, so nothing stays in a dragging or pressed state.
  driver.ui().input().Push({InputEvent::Type::PointerCancel, 0, Px(0, 0) + Vec2{20, 0}});
  harness.RunFrame();
  EXPECT_EQ(events, (Strings{"down:Card", "begin:Card", "drag:Card", "end:Card", "up:Card"}));
  // A second press without a release (a lost event) ends the first one first.
  events.clear();
  driver.Down(Px(0, 0));
  driver.Down(Px(0, 0));
  driver.Up(Px(0, 0));
  // The second press closes the first with an up but no click; the one click belongs to the press
  // that was properly released.
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card", "down:Card", "up:Card", "click:Card"}));
}

TEST_F(Pointer, ButtonColoursFollowItsState) {
  auto* button = card->AddComponent<Button>();
  ColorTransition colors;
  colors.normal = Color::White();
  colors.pressed = Color{0.5f, 0.5f, 0.5f, 1};
  colors.disabled = Color{0.5f, 0.5f, 0.5f, 0.5f};
  button->SetColorTransition(colors);
  auto* image = card->GetComponent<Image>();
  driver.Down(Px(0, 0));
  EXPECT_EQ(image->color(), colors.pressed);
  driver.Up(Px(0, 0));
  EXPECT_EQ(image->color(), colors.normal);
  // Switching the button off recolours the image at once, without waiting for a frame or a touch.
  button->SetInteractable(false);
  EXPECT_EQ(image->color(), colors.disabled);
  driver.Down(Px(0, 0));
  EXPECT_EQ(image->color(), colors.disabled) << "a disabled button does not press";
  EXPECT_FLOAT_EQ(card->localScale().x, 1);
  driver.Up(Px(0, 0));
}

class Keys : public UiScene {};

// Both Key::Escape and Key::Back stand for going back, and a press counts once, however long the
// key is held.
TEST_F(Keys, BackKeyOncePerPress) {
  int backs = 0;
  harness.engine().onBackKey.Add([&] { ++backs; });
  driver.Back();
  EXPECT_EQ(backs, 1);
  driver.ui().input().Push(InputEvent::KeyPress(Key::Escape, ModNone, /*repeat=*/true));
  harness.RunFrame();
  EXPECT_EQ(backs, 1) << "auto-repeat of a held key is not another press";
  driver.Press({Key::Back, ModNone});
  EXPECT_EQ(backs, 2) << "Android back";
}

TEST_F(Keys, NamedActionsMatchExactChords) {
  std::map<std::string, int> fired;
  // The handlers capture the name by value, since the loop variable is gone when they run. An
  // action that does not fire adds no map entry, so an empty map means nothing fired.
  for (const char* name : {"undo", "hint", "fullscreen"})
    driver.ui().input().Action(name).Add([&fired, name] { ++fired[name]; });
  struct Case {
    const char* name;
    KeyChord chord;
    std::map<std::string, int> expected;
  };
  const Case cases[] = {
      {"ctrl+z undoes", {Key::Z, ModCtrl}, {{"undo", 1}}},
      {"z alone does nothing", {Key::Z, ModNone}, {}},
      {"ctrl+shift+z is another chord", {Key::Z, ModCtrl | ModShift}, {}},
      {"h hints", {Key::H, ModNone}, {{"hint", 1}}},
      {"f11 toggles fullscreen", {Key::F11, ModNone}, {{"fullscreen", 1}}},
  };
  for (const Case& c : cases) {
    fired.clear();
    driver.Press(c.chord);
    EXPECT_EQ(fired, c.expected) << c.name;
  }

  // Rebinding by name.
  fired.clear();
  // Unbinding removes the key but not the handlers: the one added above fires for F1, and H no
  // longer counts.
  driver.ui().input().Unbind("hint");
  driver.ui().input().Bind("hint", {Key::F1, ModNone});
  driver.Press({Key::H, ModNone});
  driver.Press({Key::F1, ModNone});
  EXPECT_EQ(fired, (std::map<std::string, int>{{"hint", 1}}));
}

// The drag threshold follows the screen's density: 8 pixels at 100 dpi, rounded to whole pixels.
class DensityDrag : public UiScene {};

TEST_F(DensityDrag, ThresholdScalesWithTheScreenDensity) {
  struct Case {
    float dpi;
    float threshold;
  };
  // The threshold is 8 * dpi / 100, rounded: 96 gives 7.68, so 8; 160 gives 12.8, so 13; 640 gives
  // 51.2, so 51.
  for (const Case c : {Case{100, 8}, Case{96, 8}, Case{160, 13}, Case{420, 34}, Case{440, 35}, Case{640, 51}}) {
    driver.ui().SetScreenDpi(c.dpi);
    Node* holder = canvas->AddChild("Adapting");
    // Adding the component to an active node applies the threshold at once, so the dpi has to be
    // set beforehand.
    holder->AddComponent<AdaptingEventSystemDragThreshold>();
    EXPECT_FLOAT_EQ(driver.ui().input().dragThreshold(), c.threshold) << c.dpi << " dpi";
    holder->Destroy();
    harness.RunFrame();
  }
}

TEST_F(DensityDrag, ATouchUnderTheScaledThresholdIsStillATap) {
  Node* card = Box(canvas, "Card", 0, 0, 120, 160);
  Record(card);
  driver.ui().SetScreenDpi(420);
  canvas->AddChild("Adapting")->AddComponent<AdaptingEventSystemDragThreshold>();
  // 30 pixels would have been a drag under a fixed 10 px threshold; at 420 dpi it is a shaky tap.
  driver.Down(Px(0, 0));
  // The move is sqrt(18 * 18 + 24 * 24) = 30 pixels long, below the 34 that 420 dpi gives.
  driver.Move(Px(0, 0) + Vec2{18, 24});
  driver.Up(Px(0, 0) + Vec2{18, 24});
  EXPECT_EQ(events, (Strings{"down:Card", "up:Card", "click:Card"}));
}

TEST_F(DensityDrag, OffAtWakeOrWithoutAnEventSystemTheThresholdStays) {
  driver.ui().input().SetDragThreshold(10);
  driver.ui().SetScreenDpi(420);
  // The node starts inactive so that the component does not wake when it is added. This leaves
  // time to clear runOnAwake before activation would apply the threshold.
  Node* holder = canvas->AddChild("Adapting", false);
  auto* adapting = holder->AddComponent<AdaptingEventSystemDragThreshold>();
  adapting->runOnAwake = false;
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(driver.ui().input().dragThreshold(), 10);
  adapting->eventSystem = nullptr;
  // An explicit call with no event system changes nothing and logs a warning instead.
  adapting->UpdatePixelDrag(420);
  EXPECT_FLOAT_EQ(driver.ui().input().dragThreshold(), 10);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Warning, "there is no event system assigned"));
}

}  // namespace
}  // namespace engine::testing
