/*
 * Checks that a chained description builds a working node tree, directly or through a registered
 * template. A small view component records how often it awoke and whether its fields were set by
 * then, which pins the order: nodes are built, the wiring step runs, then the tree awakes. The
 * later tests cover alpha fades on built nodes and sizes taken from a sprite file. Templates and
 * the assets root are global to Resources, so the tests put both back when they are done.
 */
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

// A view script that checks, when it awakes, that its fields were wired first.
class TipView : public Component {
 public:
  Text* title = nullptr;
  engine::Button* next = nullptr;
  bool wiredAtAwake = false;
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    // The parent check also shows that the title was already attached below this node, not just
    // that the pointer was set.
    wiredAtAwake = title && next && title->node()->parent() == node();
  }
};

// Bind targets are locals that outlive Build, as in a template's builder function.
Node* BuildTipWin(Node* parent, TipView** view = nullptr, bool active = true) {
  Node* title = nullptr;
  Node* next = nullptr;
  return ui::Panel("UITipWin")
      .Stretch()
      .Active(active)
      .Add<TipView>(view)
      .Child(ui::Image("Bg").Sprite("UI/panel").Size(600, 400))
      .Child(
          ui::Text("Title").Label("You win").FontSize(40).Anchor(0.5f, 1).Pivot(0.5f, 1).Pos(0, -20).Size(500, 60).Bind(
              &title))
      .Child(ui::Button("BtnNext").Sprite("UI/btn").Size(240, 90).Pos(0, -140).Bind(&next))
      .Then([&title, &next](Node& root) {
        // Bind has filled both locals by the time this step runs. Capturing them by reference is
        // sound because Build is called in this same statement, before the function returns.
        auto* v = root.GetComponent<TipView>();
        v->title = title->GetComponent<Text>();
        v->next = next->GetComponent<engine::Button>();
      })
      .Build(parent);
}

class Builder : public UiScene {
 protected:
  // A registered template may hold references to locals of the test body, such as the counter in
  // the template test, so none may stay registered for the next test.
  void TearDown() override { Resources::ClearTemplates(); }
};

TEST_F(Builder, TreeReadsLikeThePictureAndAwakesWired) {
  TipView* view = nullptr;
  Node* root = BuildTipWin(canvas, &view);
  ASSERT_NE(root, nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(root->Path(), "Canvas/UITipWin");
  EXPECT_TRUE(view->wiredAtAwake) << "Then steps run before the tree activates";
  EXPECT_EQ(view->awakes, 1);
  // Stretch makes the panel fill its parent, here the whole 720 x 1280 canvas.
  EXPECT_EQ(RectTransform::Of(root)->size(), (Vec2{720, 1280}));
  EXPECT_EQ(view->title->text(), "You win");
  // Anchored to the top edge, 20 below it.
  const Rect title = RectTransform::Of(view->title->node())->rectInParent();
  // The rect is measured from the parent's centre with y up, so the top edge of the canvas is at
  // 1280 / 2 = 640.
  EXPECT_FLOAT_EQ(title.y + title.height, 640 - 20);
  EXPECT_EQ(driver.DrawnSprites(), (std::vector<std::string>{"UI/panel", "UI/btn"}));
  EXPECT_EQ(driver.DrawnTexts(), (std::vector<std::string>{"You win"}));

  int clicks = 0;
  // Adding the listener through the wired pointer and tapping by path proves that both lead to the
  // same button.
  view->next->onClick.Add([&] { ++clicks; });
  ASSERT_TRUE(driver.Tap("Canvas/UITipWin/BtnNext"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Builder, InactiveTemplateAwakesWhenFirstShown) {
  TipView* view = nullptr;
  Node* root = BuildTipWin(canvas, &view, /*active=*/false);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(view->awakes, 0);
  root->SetActive(true);
  EXPECT_EQ(view->awakes, 1);
  EXPECT_TRUE(view->wiredAtAwake);
}

TEST_F(Builder, RegisteredTemplatesAreBuiltPerInstantiation) {
  int described = 0;
  // Wiring by name inside Then needs nothing that outlives the description.
  ui::RegisterTemplate("Prefabs/UITipRate", [&described] {
    ++described;
    return std::move(ui::Panel("UITipRate").Add<TipView>().Child(ui::Text("Title")).Then([](Node& root) {
      root.GetComponent<TipView>()->title = root.Find("Title")->GetComponent<Text>();
    }));
  });
  // This form gets the parent and builds the tree itself, whereas the one above returns a
  // description that is built for it.
  Resources::RegisterTemplate("Prefabs/UITipWin", [](Node* parent) { return BuildTipWin(parent); });
  EXPECT_EQ(described, 0) << "described lazily";
  Node* a = Resources::Instantiate("Prefabs/UITipRate", canvas);
  Node* b = Resources::Instantiate("Prefabs/UITipRate", canvas);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Two instantiations run the description twice, so the instances share no nodes.
  EXPECT_EQ(described, 2);
  EXPECT_NE(a->GetComponent<TipView>()->title, nullptr);
  Node* win = Resources::Instantiate("Prefabs/UITipWin", canvas);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->GetComponent<TipView>()->wiredAtAwake);
  EXPECT_EQ(canvas->ChildCount(), 3u);
}

TEST_F(Builder, FadeTweensDriveImagesTextsAndGroups) {
  Node* root = ui::Panel("Dim").Stretch().Group(1).Child(ui::Image("Shade").Tint(Color::Black())).Build(canvas);
  auto* shade = root->Find("Shade")->GetComponent<Image>();
  auto* group = root->GetComponent<CanvasGroup>();
  Tween::Fade(shade, 0.5f, 0.5f);
  Tween::Fade(group, 0, 1);
  // Halfway through the 0.5 second fade from 1 to 0.5 the alpha must lie strictly between the two.
  harness.RunSeconds(0.25f);
  EXPECT_GT(shade->alpha(), 0.5f);
  EXPECT_LT(shade->alpha(), 1);
  // At 1.25 seconds in total both fades are over, the group's after its full second.
  harness.RunSeconds(1);
  EXPECT_FLOAT_EQ(shade->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(shade->color().r, 0) << "a fade keeps the colour";
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(Builder, NativeSizeFromTheSpriteFile) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("ui_builder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Img");
  std::ofstream(root / "Img/Badge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="84" height="42"></svg>)";
  const std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(root.string());

  Node* badge = ui::Image("Badge").Sprite("Img/Badge").NativeSize().Build(canvas);
  EXPECT_EQ(RectTransform::Of(badge)->size(), (Vec2{84, 42}));
  // Preserving the aspect fits the sprite inside a square rect.
  Node* icon = ui::Image("Icon").Sprite("Img/Badge").Size(100, 100).PreserveAspect().Build(canvas);
  (void)icon;
  const DrawList& list = driver.Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FLOAT_EQ(list.commands[1].sprite.dest.w, 100);
  EXPECT_FLOAT_EQ(list.commands[1].sprite.dest.h, 50);
  // The sprite is twice as wide as high, so in a 100 x 100 rect it becomes 100 x 50. It is centred
  // on pixel row 640, which puts its top at 640 - 25 = 615.
  EXPECT_FLOAT_EQ(list.commands[1].sprite.dest.y, 640 - 25);

  // The capture has to exist before the build, because that is when the message is logged.
  LogCapture log;
  Node* missing = ui::Image("Missing").Sprite("Img/None").Size(10, 10).NativeSize().Build(canvas);
  EXPECT_EQ(RectTransform::Of(missing)->size(), (Vec2{10, 10})) << "a missing sprite keeps the size";
  EXPECT_TRUE(log.Contains("sprite not found: \"Img/None\""));

  Resources::SetAssetsRoot(previous);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine::testing
