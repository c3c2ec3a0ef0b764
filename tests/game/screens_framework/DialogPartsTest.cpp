/*
 * Builds dialogs and single widgets from DialogParts and checks the resulting node trees, sprites,
 * wiring and behaviour on screen. RegisterPartsDialog stores a template that UIDialog::Create then
 * instantiates, so a test registers before it creates. A DialogScene comes first in each test,
 * since it supplies the canvas and points the resources at the real assets that the sprite checks
 * read. The later tests run frames and send taps through the scene's driver to follow animations,
 * blocked input and switches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/CurrentTopDialog.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "tests/game/screens_framework/DialogScene.h"

namespace {

namespace ui = engine::ui;
using dialog_test::DialogScene;
using engine::LogChannel;

// Adds no behaviour to UIFloatDialog; it is a type of its own for Create and GetComponent to look
// up.
class PartsDialog : public UIFloatDialog {};

// "Prefabs/PartsDialog": a pop-up made of the shared parts, one button inside its panel.
void RegisterPartsDialog(std::string title, bool closeButton = true) {
  // The title and flag are captured by value because the builder runs later, when Create needs the
  // template and the parameters are gone. WireFrame runs in Then, after PartsDialog has been
  // added, so the component lookup it dereferences succeeds.
  ui::RegisterTemplate("Prefabs/PartsDialog", [title, closeButton] {
    return DialogParts::Frame("PartsDialog", 600, 700, title,
                              {DialogParts::Label("Message", "Play again?").Size(500, 80).Pos(0, 60),
                               DialogParts::Button("BtnPlay", DialogParts::Green, "Play").Pos(0, -240)},
                              closeButton)
        .Add<PartsDialog>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<PartsDialog>(), root); });
  });
}

// Dereferences without a check: the node must exist and carry an Image.
engine::SliceBorder SliceOf(engine::Node* node) { return node->GetComponent<engine::Image>()->sliceBorder(); }

TEST(DialogParts, FrameIsAVeilAPanelARibbonAndACloseButtonOnRealArt) {
  DialogScene scene;
  RegisterPartsDialog("Statistics");
  PartsDialog* dialog = UIDialog::Create<PartsDialog>(scene.canvas);
  ASSERT_NE(dialog, nullptr);
  engine::Node* root = dialog->node();

  engine::Node* mask = root->Find("Mask");
  ASSERT_NE(mask, nullptr);
  auto* veil = mask->GetComponent<engine::Image>();
  // The veil has no picture, only a colour with enough alpha to darken what lies below. It must
  // stay a raycast target, or taps would fall through to the table.
  EXPECT_TRUE(veil->sprite().empty());
  EXPECT_TRUE(veil->raycastTarget());
  EXPECT_GT(veil->color().a, 0.3f);
  EXPECT_EQ(engine::RectTransform::Of(mask)->anchorMax().x, 1);

  engine::Node* panel = DialogParts::PanelOf(*root);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(SliceOf(panel), (engine::SliceBorder{56, 56, 56, 56}));
  EXPECT_EQ(panel->FindPath("Title/Text")->GetComponent<engine::Text>()->text(), "Statistics");
  EXPECT_EQ(SliceOf(panel->Find("Title")).top, 0) << "the ribbon stretches sideways only";
  EXPECT_NE(panel->FindPath("BtnPlay")->GetComponent<UIButton>(), nullptr);
  EXPECT_EQ(panel->FindPath("BtnPlay/Text")->GetComponent<engine::Text>()->text(), "Play");
  EXPECT_EQ(panel->children().back()->name(), "BtnClose") << "drawn above everything in the panel";

  // Every sprite the parts use is shipped.
  std::vector<std::string> sprites;
  for (auto* image : root->GetComponentsInChildren<engine::Image>(true))
    if (!image->sprite().empty()) sprites.push_back(image->sprite());
  for (DialogParts::ButtonColor color : {DialogParts::Green, DialogParts::Blue, DialogParts::Orange, DialogParts::Grey})
    sprites.push_back(DialogParts::ButtonSprite(color));
  // The loop over colours adds four, so four images in the tree must carry a sprite; the veil is
  // skipped because its sprite is empty. Repeated sprites count each time, as the list is not made
  // unique.
  EXPECT_EQ(sprites.size(), 8u);
  for (const std::string& sprite : sprites) EXPECT_TRUE(engine::Resources::HasSprite(sprite)) << sprite;

  // Only the panel is animated, so the veil does not scale with it. The size is asserted first
  // because the next line indexes the list.
  ASSERT_EQ(dialog->anims.size(), 1u);
  EXPECT_EQ(dialog->anims[0]->node(), panel);
  ASSERT_EQ(dialog->mCloseBtn.size(), 1u);
  EXPECT_EQ(dialog->mCloseBtn[0]->node(), panel->Find("BtnClose"));
}

TEST(DialogParts, OptionalPartsAreLeftOut) {
  DialogScene scene;
  // An empty title and a false flag drop both nodes. The wiring must then leave mCloseBtn empty
  // instead of adding an empty element, while the panel keeps its animation.
  RegisterPartsDialog("", false);
  PartsDialog* dialog = UIDialog::Create<PartsDialog>(scene.canvas);
  ASSERT_NE(dialog, nullptr);
  engine::Node* panel = DialogParts::PanelOf(*dialog->node());
  EXPECT_EQ(panel->Find("Title"), nullptr);
  EXPECT_EQ(panel->Find("BtnClose"), nullptr);
  EXPECT_TRUE(dialog->mCloseBtn.empty());
  EXPECT_EQ(dialog->anims.size(), 1u);
}

TEST(DialogParts, AButtonTooNarrowForItsEndsIsWidened) {
  DialogScene scene;
  // Asks for a width of 40 and gets 96, the least this button accepts, with a warning that names
  // the node.
  engine::Node* button = DialogParts::Button("BtnTiny", DialogParts::Blue, "x", 40).Build(scene.canvas);
  EXPECT_EQ(engine::RectTransform::Of(button)->size().x, 96);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Warning, "BtnTiny narrower than 96"));
}

// On screen: the panel pops in, the veil keeps taps from the table, the close button closes.
TEST(DialogParts, APartsDialogPopsInBlocksTheTableAndClosesFromItsButton) {
  DialogScene scene;
  RegisterPartsDialog("Options");
  // Built before the dialog, so it lies underneath and would receive any tap the dialog lets
  // through.
  engine::Node* under = ui::Image("TableButton").Size(720, 1280).Build(scene.canvas);
  int tableTaps = 0;
  QBView::SetBtnOnClick(under->AddComponent<engine::Button>(), [&] { ++tableTaps; });
  PartsDialog* dialog = UIDialog::Create<PartsDialog>(scene.canvas);
  // The dialog is destroyed after closing, so a Ref is kept that turns null then; the raw pointer
  // must not be used after that point.
  engine::Ref<PartsDialog> ref(dialog);
  int afterShow = 0;
  dialog->afterShowCallback = Callback<>([&] { ++afterShow; });
  dialog->Show(true);
  engine::Node* panel = DialogParts::PanelOf(*dialog->node());
  scene.harness.RunFrame();
  EXPECT_LT(panel->localScale().x, 0.9f);
  // One frame has already run, so this makes 14 and the callback is still waiting. The next is the
  // 15th, 15/60 = 0.25 s after Show, and ends the pop.
  scene.harness.RunFrames(13);
  EXPECT_EQ(afterShow, 0);
  scene.harness.RunFrame();
  EXPECT_EQ(afterShow, 1);
  EXPECT_FLOAT_EQ(panel->localScale().x, 1);

  const std::vector<std::string> texts = scene.driver.DrawnTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Options"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Play again?"), texts.end());

  // Neither the veil nor the bare panel may pass the tap on or close the dialog, hence the check
  // on ref as well as on the tap count.
  scene.driver.Tap("Canvas/PartsDialog/Mask");
  scene.driver.Tap("Canvas/PartsDialog/Panel");
  EXPECT_EQ(tableTaps, 0);
  EXPECT_TRUE(ref);

  scene.driver.Tap("Canvas/PartsDialog/Panel/BtnClose");
  // The closing animation needs this long before the dialog goes. Only then does the same table
  // button receive a tap, which brings the count to exactly one.
  scene.harness.RunSeconds(DialogParts::kPopSeconds);
  EXPECT_EQ(ref, nullptr);
  scene.driver.Tap("Canvas/TableButton");
  EXPECT_EQ(tableTaps, 1);
}

}  // namespace

namespace {

TEST(DialogParts, SwitchesStartAsGivenSilentlyAndFlipOnATap) {
  for (bool startOn : {false, true}) {
    SCOPED_TRACE(startOn ? "starts on" : "starts off");
    DialogScene scene;
    engine::Node* row = DialogParts::SwitchRow("RowSound", "Sound", 520, startOn).Build(scene.canvas);
    auto* toggle = row->Find("Toggle")->GetComponent<engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->isOn(), startOn);
    EXPECT_EQ(row->FindPath("Toggle/On")->activeSelf(), startOn);
    std::vector<bool> changes;
    // Added after the build, so the list holds only what the tap causes.
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(scene.driver.Tap("Canvas/RowSound/Toggle"));
    // The braces make a list with one element, not a length: a switch that starts on must report a
    // single false.
    EXPECT_EQ(changes, std::vector<bool>{!startOn});
    EXPECT_EQ(row->FindPath("Toggle/On")->activeSelf(), !startOn);
    EXPECT_EQ(row->Find("Text")->GetComponent<engine::Text>()->text(), "Sound");
  }
}

TEST(DialogParts, ProgressBarsFillTheirInnerPictureOnShippedArt) {
  DialogScene scene;
  engine::Node* bar = DialogParts::ProgressBar("Bar", 400, 0.35f).Build(scene.canvas);
  auto* fill = bar->Find("Fill")->GetComponent<engine::Image>();
  EXPECT_EQ(fill->fillMethod(), engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.35f);
  // The frame and the filled picture are separate images, so both need a shipped sprite; the
  // switch below is checked the same way for its base and its On picture.
  for (engine::Node* node : {bar, bar->Find("Fill")})
    EXPECT_TRUE(engine::Resources::HasSprite(node->GetComponent<engine::Image>()->sprite()));
  engine::Node* toggle = DialogParts::Switch("Switch").Build(scene.canvas);
  for (engine::Node* node : {toggle, toggle->Find("On")})
    EXPECT_TRUE(engine::Resources::HasSprite(node->GetComponent<engine::Image>()->sprite()));
}

}  // namespace
