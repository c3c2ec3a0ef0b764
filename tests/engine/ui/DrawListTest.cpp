/*
 * Builds small canvases of images and labels and checks the DrawList they turn into: which
 * commands appear, in what order, and with which pixel, alpha, clip and slice values. The Drawing
 * fixture names each sprite after its node, and Sprites reduces a list to those names for
 * comparison. Tests change the scene and call driver.Draw(), which shows the change without a
 * frame in between. The returned list reuses its storage, so references into it are read before
 * the next draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

// Gives one string per command in draw order, so a whole list compares at once. A text command is
// named by its first run and must have one.
std::vector<std::string> Sprites(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawCommand& c : list.commands)
    names.push_back(c.kind == DrawCommand::Kind::Sprite ? c.sprite.sprite : "text:" + c.text.runs.at(0).utf8);
  return names;
}

class Drawing : public UiScene {
 protected:
  // The sprite name comes from the node name, so Card1 is drawn as "Img/Card1". The default
  // rectangle serves tests where only the order matters.
  Node* Sprite(Node* parent, const std::string& name, float x = 0, float y = 0, float w = 100, float h = 100) {
    Node* node = Box(parent, name, x, y, w, h);
    node->GetComponent<Image>()->SetSprite("Img/" + name);
    return node;
  }
};

// Popup is created before the table and Under last, yet the draw order is Under, main canvas,
// Popup: the sorting order decides. Within a canvas a subtree is finished before the next sibling,
// so Pip comes before Menu.
TEST_F(Drawing, LayersBySortingOrderNodesInHierarchyOrder) {
  Node* popup = driver.ui().CreateCanvas("Popup", 5);
  Sprite(popup, "Dialog");
  Node* table = Sprite(canvas, "Table");
  Sprite(table, "Card1");
  Node* card2 = Sprite(table, "Card2");
  Sprite(card2, "Pip");
  Sprite(canvas, "Menu");
  Node* hidden = Sprite(canvas, "Hidden");
  // An inactive node, a disabled image and an image with alpha 0 each yield no command at all.
  hidden->SetActive(false);
  Sprite(canvas, "Disabled")->GetComponent<Image>()->SetEnabled(false);
  Sprite(canvas, "Invisible")->GetComponent<Image>()->SetAlpha(0);
  Node* under = driver.ui().CreateCanvas("Under", -1);
  Sprite(under, "Background");

  EXPECT_EQ(Sprites(driver.Draw()), (std::vector<std::string>{"Img/Background", "Img/Table", "Img/Card1", "Img/Card2",
                                                              "Img/Pip", "Img/Menu", "Img/Dialog"}));
  // Reordering siblings redraws in the new order.
  harness.Find("Canvas/Table/Card1")->SetAsLastSibling();
  // Background and Table hold indices 0 and 1, so index 2 is the first card drawn.
  EXPECT_EQ(Sprites(driver.Draw())[2], "Img/Card2");
}

TEST_F(Drawing, OverridingCanvasLiftsASubtreeAboveItsLayer) {
  Node* map = Sprite(canvas, "Map");
  Node* piece = Sprite(map, "Piece");
  Sprite(canvas, "Frame");
  // With overriding on, order 1 lifts Piece above Frame, a later sibling of its parent. With it
  // off, the order is ignored and Piece returns to its place after Map.
  auto* lifted = piece->AddComponent<Canvas>();
  lifted->SetOverrideSorting(true);
  lifted->SetSortingOrder(1);
  EXPECT_EQ(Sprites(driver.Draw()), (std::vector<std::string>{"Img/Map", "Img/Frame", "Img/Piece"}));
  lifted->SetOverrideSorting(false);
  EXPECT_EQ(Sprites(driver.Draw()), (std::vector<std::string>{"Img/Map", "Img/Piece", "Img/Frame"}));
}

TEST_F(Drawing, PixelPlacementFollowsScaleRotationAndPivot) {
  driver.ui().Configure(1080, 1920);  // 1.5 px per design unit
  harness.RunFrame();
  // The canvas centre is pixel (540, 960) and pixel y runs down, so the box centre lands at (540 +
  // 150, 960 - 300) = (690, 660). Its 150 x 75 pixels then start at (615, 622.5).
  Node* box = Sprite(canvas, "Box", 100, 200, 100, 50);
  struct Case {
    const char* name;
    Vec2 pivot;
    float rotation, scale, scaleX;
    // The destination is the rectangle before rotation; the turn is passed separately. Its pivot
    // is a fraction measured from the upper-left, so a design pivot y of 0, the bottom, becomes
    // pivotY 1.
    PixelRect dest;
    float pivotX, pivotY, clockwise;
    bool flipX;
  };
  // Doubling about the centre keeps (690, 660) fixed, so the corner moves to (540, 585). With a
  // lower-left pivot the box starts at x 690 and its top is 660 - 75 = 585. Mirrored, it runs from
  // 690 back to 540, which puts the pivot on the right edge: pivotX is 1.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, 0, 1, 1, {615, 622.5f, 150, 75}, 0.5f, 0.5f, 0, false},
      {"rotated 30 ccw is -30 clockwise", {0.5f, 0.5f}, 30, 1, 1, {615, 622.5f, 150, 75}, 0.5f, 0.5f, -30, false},
      {"scaled about the pivot", {0.5f, 0.5f}, 0, 2, 2, {540, 585, 300, 150}, 0.5f, 0.5f, 0, false},
      // Pivot at the lower-left: the pivot point is the anchored position.
      {"lower-left pivot", {0, 0}, 0, 1, 1, {690, 585, 150, 75}, 0, 1, 0, false},
      // Mirrored: the rect extends to the left of a lower-left pivot, drawn flipped, not turned.
      {"mirrored", {0, 0}, 0, 1, -1, {540, 585, 150, 75}, 1, 1, 0, true},
  };
  // All cases share one node, so each sets pivot, position, rotation and scale again; a leftover
  // value would shift the next case.
  for (const Case& c : cases) {
    auto* rt = RectTransform::Of(box);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition({100, 200});
    box->SetLocalEulerAngles({0, 0, c.rotation});
    box->SetLocalScale({c.scaleX, c.scale, 1});
    const DrawList& list = driver.Draw();
    ASSERT_EQ(list.commands.size(), 1u) << c.name;
    const DrawSprite& s = list.commands[0].sprite;
    EXPECT_NEAR(s.dest.x, c.dest.x, 1e-3) << c.name;
    EXPECT_NEAR(s.dest.y, c.dest.y, 1e-3) << c.name;
    EXPECT_NEAR(s.dest.w, c.dest.w, 1e-3) << c.name;
    EXPECT_NEAR(s.dest.h, c.dest.h, 1e-3) << c.name;
    EXPECT_NEAR(s.pivotX, c.pivotX, 1e-5) << c.name;
    EXPECT_NEAR(s.pivotY, c.pivotY, 1e-5) << c.name;
    EXPECT_NEAR(s.rotationDegrees, c.clockwise, 1e-3) << c.name;
    EXPECT_EQ(s.flipX, c.flipX) << c.name;
  }
}

// Alpha multiplies down the parent chain: Inner gets 0.5 * 0.5 * 0.8 = 0.2. The tagged run takes
// 0x80 = 128/255 from its tag, halved by the group to about 0.251.
TEST_F(Drawing, AlphaMultipliesThroughGroupsAndTextRuns) {
  Node* dialog = Sprite(canvas, "Dialog", 0, 0, 600, 400);
  dialog->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Node* inner = Sprite(dialog, "Inner");
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  inner->GetComponent<Image>()->SetAlpha(0.8f);
  Node* label = dialog->AddChild("Label");
  label->AddComponent<RectTransform>()->SetSize({300, 60});
  auto* text = label->AddComponent<Text>();
  text->SetText("<color=#FF000080>5%</color> more");
  text->SetFontSize(30);
  text->SetColor(Color{0, 0, 1, 1});
  text->SetOutline(Color::Black(), 2);

  const DrawList& list = driver.Draw();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_FLOAT_EQ(list.commands[0].sprite.color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.commands[1].sprite.color.a, 0.5f * 0.5f * 0.8f);
  const DrawText& t = list.commands[2].text;
  ASSERT_EQ(t.runs.size(), 2u);
  EXPECT_EQ(t.runs[0].utf8, "5%");
  EXPECT_NEAR(t.runs[0].color.a, 0.5f * (128.0f / 255.0f), 1e-5);
  EXPECT_FLOAT_EQ(t.runs[0].color.r, 1);
  EXPECT_EQ(t.runs[1].utf8, " more");
  EXPECT_FLOAT_EQ(t.runs[1].color.b, 1);
  EXPECT_FLOAT_EQ(t.runs[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(t.outlineColor.a, 0.5f);
  EXPECT_FLOAT_EQ(t.fontPixels, 30);
  EXPECT_FLOAT_EQ(t.outlinePixels, 2);
  EXPECT_FLOAT_EQ(t.box.w, 300);
  EXPECT_EQ(t.language, "");
  // The UI language applies as long as the text has none of its own; one set on the text takes
  // precedence.
  driver.ui().SetLanguage("ja");
  EXPECT_EQ(driver.Draw().commands[2].text.language, "ja") << "texts follow the UI language";
  text->SetLanguage("ar");
  EXPECT_EQ(driver.Draw().commands[2].text.language, "ar");

  // A fully transparent group draws nothing below it.
  dialog->GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_TRUE(driver.Draw().commands.empty());
}

// The 200 x 100 view is centred on a 720 x 1280 screen, so its clip starts at (360 - 100, 640 -
// 50) = (260, 590). The row sticks out on both sides.
TEST_F(Drawing, MaskClipsDescendantsNotItself) {
  Node* view = Sprite(canvas, "View", 0, 0, 200, 100);
  view->AddComponent<RectMask>();
  Sprite(view, "Row", 0, 0, 400, 20);
  const DrawList& list = driver.Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].sprite.clipped);
  const DrawSprite& row = list.commands[1].sprite;
  ASSERT_TRUE(row.clipped);
  EXPECT_FLOAT_EQ(row.clip.x, 260);
  EXPECT_FLOAT_EQ(row.clip.y, 590);
  EXPECT_FLOAT_EQ(row.clip.w, 200);
  EXPECT_FLOAT_EQ(row.clip.h, 100);
}

TEST_F(Drawing, FillAndNineSliceInPixels) {
  driver.ui().Configure(1440, 2560);  // 2 px per unit
  Node* bar = Sprite(canvas, "Bar", 0, 0, 300, 40);
  auto* image = bar->GetComponent<Image>();
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "clamped";
  image->SetFillAmount(0.25f);
  // The order is left, right, top, bottom. On screen, left 10 becomes 20 and bottom 6 becomes 12,
  // while the source slice on the right stays at 12, unscaled.
  image->SetSliceBorder({10, 12, 4, 6});
  const DrawSprite& s = driver.Draw().commands.at(0).sprite;
  EXPECT_EQ(s.fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(s.fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(s.sliceLeft, 20);
  EXPECT_FLOAT_EQ(s.sliceBottom, 12);
  EXPECT_FLOAT_EQ(s.sourceSliceRight, 12);
  image->SetFillAmount(0);
  EXPECT_TRUE(driver.Draw().commands.empty()) << "an empty fill draws nothing";
}

TEST_F(Drawing, WorldLayerDrawsFarToNearWithPerspective) {
  Node* sea = driver.ui().CreateCanvas("Sea", -5, CanvasMode::World);
  sea->GetComponent<Canvas>()->SetPerspectiveFocal(1000);
  for (auto [name, z] : {std::pair{"Near", 0.0f}, std::pair{"Far", 1000.0f}, std::pair{"Mid", 250.0f}}) {
    Node* fish = Sprite(sea, name, 100, 0, 100, 100);
    fish->SetLocalPosition({100, 0, z});
  }
  const DrawList& list = driver.Draw();
  EXPECT_EQ(Sprites(list), (std::vector<std::string>{"Img/Far", "Img/Mid", "Img/Near"}));
  // Twice as far from the eye: half the size, half the way from the centre.
  const DrawSprite& far = list.commands[0].sprite;
  EXPECT_FLOAT_EQ(far.dest.w, 50);
  EXPECT_FLOAT_EQ(far.dest.x + far.dest.w / 2, 360 + 50);
  EXPECT_FLOAT_EQ(list.commands[2].sprite.dest.w, 100);
}

TEST_F(Drawing, RedrawOnlyAfterAChangeAndStorageIsReused) {
  Node* card = Sprite(canvas, "A_rather_long_sprite_name_beyond_small_strings");
  auto* image = card->GetComponent<Image>();
  Node* labelNode = canvas->AddChild("Label");
  labelNode->AddComponent<RectTransform>();
  auto* label = labelNode->AddComponent<Text>();
  label->SetText("Moves 1");
  harness.RunFrame();
  EXPECT_FALSE(driver.ui().NeedsRedraw());
  image->SetColor(image->color());
  EXPECT_FALSE(driver.ui().NeedsRedraw()) << "setting the same colour changes nothing";

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes run in this order on one scene and build on each other: showing the card is a
  // change only because it was hidden just before.
  const Change changes[] = {
      {"colour",
       [&] {
         image->SetColor({1, 0, 0, 1});
       }},
      {"sprite", [&] { image->SetSprite("Img/other_sprite_with_a_long_name_too"); }},
      {"fill", [&] { image->SetFillAmount(0.5f); }},
      {"move",
       [&] {
         card->SetLocalPosition({5, 5, 0});
       }},
      {"hide", [&] { card->SetActive(false); }},
      {"show", [&] { card->SetActive(true); }},
      {"size",
       [&] {
         RectTransform::Of(card)->SetSize({10, 10});
       }},
      {"text", [&] { label->SetText("Moves 2"); }},
      {"font size", [&] { label->SetFontSize(20); }},
      {"layer order", [&] { canvas->GetComponent<Canvas>()->SetSortingOrder(3); }},
  };
  for (const Change& c : changes) {
    // The frame settles the previous change, so a flag raised after apply() belongs to this change
    // alone.
    harness.RunFrame();
    ASSERT_FALSE(driver.ui().NeedsRedraw()) << c.name;
    c.apply();
    EXPECT_TRUE(driver.ui().NeedsRedraw()) << c.name;
  }

  harness.RunFrame();
  label->SetText("Moves 2");
  EXPECT_FALSE(driver.ui().NeedsRedraw()) << "the same text changes nothing";

  // Both addresses are taken before the second draw. The sprite name is too long for the usual
  // inline string buffer, so an equal pointer shows that the heap buffer was kept.
  const DrawList& first = driver.Draw();
  const DrawCommand* commands = first.commands.data();
  const char* spriteText = first.commands[0].sprite.sprite.data();
  const DrawList& second = driver.Draw();
  EXPECT_EQ(second.commands.data(), commands);
  EXPECT_EQ(second.commands[0].sprite.sprite.data(), spriteText) << "strings keep their storage";
}

}  // namespace
}  // namespace engine::testing
