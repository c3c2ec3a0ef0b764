/*
 * Describes the theme screen and its three kinds of item as node specs and registers them as
 * templates. Each spec lays out named nodes and adds its component; a Then step finds the nodes by
 * name and fills the component's references, so a name changed in the layout must change there
 * too. The buttons are described before the UITheme component exists, so they reach it through a
 * shared slot that Screen's Then step fills.
 */
#include "game/themes/UIThemeTemplate.h"

#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/UIButton.h"
#include "game/themes/UISpritePool.h"
#include "game/themes/UITheme.h"
#include "game/themes/UIThemeBgItem.h"
#include "game/themes/UIThemeCardBackItem.h"
#include "game/themes/UIThemeCardFrontItem.h"

namespace ui = engine::ui;

namespace {

// Layout in design units (720 x 1280, inside the safe area).
constexpr float kTopBarHeight = 110;
constexpr float kItemWidth = 104, kItemHeight = 148, kItemGap = 8;
// From one item's left edge to the next one's: 104 + 8 = 112.
constexpr float kItemPitch = kItemWidth + kItemGap;
// A row shows four items and a bit; its scroll stops (UITheme's limits, reached in steps of
// 70 from a start at +70) put the first item at the left edge and the last at the right one.
constexpr float kRowViewWidth = 454;
// Both the row's starting x and the basis of its pivot in Row; UITheme's scroll stops count from
// it.
constexpr float kRowStartX = 70;
constexpr float kArrowSize = 64;
constexpr float kLabelHeight = 46, kRowHeight = 160;
// Each label clears the row above it: the front label at -118 puts its row from -164 to -324, and
// the back label follows at -340. The back row ends at -546, ahead of the background label at
// -560.
constexpr float kFrontLabelY = -kTopBarHeight - 8, kBackLabelY = -340, kBgLabelY = -560;
// Six cells and five gaps take 6 * 100 + 5 * 10 = 650 of the 720 units of width.
constexpr float kBgCellWidth = 100, kBgCellHeight = 178, kBgSpacingX = 10, kBgSpacingY = 16;
constexpr int kBgColumns = 6;
// The screen veils the live table background rather than hiding it, so a new background
// shows as soon as it is chosen; the veil reaches under the notch and the home bar.
constexpr float kBleed = 400;
// The last byte is the alpha: 0xb0 of 0xff leaves the veil about 69% opaque.
constexpr engine::Color kVeil = engine::Color::FromRgba(0x06101eb0);

// The frame, the marks and the item's own button; picture goes under the marks.
ui::NodeSpec Item(const std::string& name, ui::NodeSpec picture) {
  // The marks let taps through to the item's button. They start hidden, and UITheme switches them
  // on once it knows the design in use and the locked ones.
  return ui::Image(name)
      .Sprite("UI/Theme/ItemFrame")
      .Size(kItemWidth, kItemHeight)
      .Add<UIButton>()
      .Child(std::move(picture))
      .Child(ui::Image("Lock").Sprite("UI/Theme/Lock").Size(44, 44).RaycastTarget(false).Active(false))
      .Child(ui::Image("Use")
                 .Sprite("UI/Theme/Use")
                 .Size(40, 40)
                 .Anchor(1, 1)
                 .Pos(-14, -14)
                 .RaycastTarget(false)
                 .Active(false));
}

// Relies on the node names that Item gives the two marks.
template <class T>
void WireMarks(T& item, engine::Node& root) {
  item.mUse = root.Find("Use");
  item.mLock = root.Find("Lock");
}

ui::NodeSpec CardFrontItem() {
  return Item("UIThemeCardFrontItem",
              ui::Image("Picture").Size(kItemWidth - 12, kItemHeight - 24).PreserveAspect().RaycastTarget(false))
      .Add<UIThemeCardFrontItem>()
      .Then([](engine::Node& root) {
        auto* item = root.GetComponent<UIThemeCardFrontItem>();
        WireMarks(*item, root);
        // Files count from 1 but the list from 0: entry 0 is "Img/CardFront_01" and entry 5
        // "Img/CardFront_06", the order in which SetIndex looks them up.
        for (int i = 1; i <= UITheme::CardFrontCount; ++i)
          item->mCardFronts.push_back("Img/CardFront_" + UISpritePool::TwoDigits(i));
        item->picture = root.Find("Picture")->GetComponent<engine::Image>();
      });
}

// At 0.9 the 96 x 136 holder covers 86.4 x 122.4 of the 104 x 148 frame.
ui::NodeSpec CardBackItem() {
  // The back templates are card-sized; the copy is scaled to sit inside the frame.
  return Item("UIThemeCardBackItem", ui::Panel("CardBackParent").Size(96, 136).Scale(0.9f))
      .Add<UIThemeCardBackItem>()
      .Then([](engine::Node& root) {
        auto* item = root.GetComponent<UIThemeCardBackItem>();
        WireMarks(*item, root);
        // Left empty here; the item's SetIndex adds the back once its design is known.
        item->cardBackParent = root.Find("CardBackParent");
      });
}

ui::NodeSpec BgItem() {
  // Six units of margin on each side leave 92 x 136 for the thumbnail.
  return Item("UIThemeBgItem", ui::Image("ImgBg").Stretch({6, 6, 6, 6}).RaycastTarget(false))
      .Add<UIThemeBgItem>()
      .Then([](engine::Node& root) {
        auto* item = root.GetComponent<UIThemeBgItem>();
        WireMarks(*item, root);
        item->imgBg = root.Find("ImgBg")->GetComponent<engine::Image>();
      });
}

// Anchored to the top centre of the screen, so y is negative downwards. The text given is a
// starting one that UITheme::RefreshTexts replaces when it finds a translation.
ui::NodeSpec Label(const std::string& name, const std::string& text, float y) {
  return ui::Text(name)
      .Label(text)
      .FontSize(32)
      .Tint(engine::Color::White())
      .Outline(engine::Color::FromRgba(0x00000088), 2)
      .Anchor(0.5f, 1)
      .Pivot(0.5f, 1)
      .Size(600, kLabelHeight)
      .Pos(0, y)
      .RaycastTarget(false);
}

// A scrolling row: the arrows either side of a clipped view; the view's child "Items" is the
// container the arrows move.
ui::NodeSpec Row(const std::string& name, float y, int count, void (UITheme::*previous)(),
                 void (UITheme::*next)(), UITheme** screen) {
  // The last item has no gap after it: 6 fronts take 6 * 112 - 8 = 664 and 11 backs 1224.
  const float contentWidth = count * kItemPitch - kItemGap;
  // The handler keeps the slot's address and reads it at tap time, because the slot is still null
  // while the row is being described.
  auto arrow = [screen](const std::string& arrowName, const char* sprite, float x, void (UITheme::*action)()) {
    return ui::Button(arrowName).Sprite(sprite).Size(kArrowSize, kArrowSize).Pos(x, 0).OnClick([screen, action] {
      if (UITheme* theme = *screen) (theme->*action)();
    });
  };
  // Half the view, half an arrow and 12 units of air: 227 + 32 + 12 = 271 either side of the
  // centre.
  const float arrowX = kRowViewWidth / 2 + kArrowSize / 2 + 12;
  // The pivot of "Items" lies 70 units from its left edge, so at x = 70 that edge meets the view's
  // left side. At the fronts' last stop, x = -140, the edge is at -210 and the right end at -210 +
  // 664 = 454, exactly the view's width.
  return ui::Panel(name)
      .Anchor(0.5f, 1)
      .Pivot(0.5f, 1)
      .Size(720, kRowHeight)
      .Pos(0, y)
      .Child(arrow("BtnPrevious", "UI/Theme/BtnPrev", -arrowX, previous))
      .Child(ui::Panel("View")
                 .Size(kRowViewWidth, kRowHeight)
                 .Pivot(0, 0.5f)
                 .Pos(-kRowViewWidth / 2, 0)
                 .Mask()
                 .Child(ui::Panel("Items")
                            .Anchor(0, 0.5f)
                            .Pivot(kRowStartX / contentWidth, 0.5f)
                            .Size(contentWidth, kItemHeight)
                            .Pos(kRowStartX, 0)
                            .Add<engine::HorizontalLayoutGroup>(nullptr, [](engine::HorizontalLayoutGroup& row) {
                              // Must be the gap used in contentWidth, or the last stop no longer
                              // brings the last item to the view's right edge.
                              row.SetSpacing(kItemGap);
                              row.SetChildAlignment(engine::TextAlign::MiddleLeft);
                            })))
      .Child(arrow("BtnNext", "UI/Theme/BtnNext", arrowX, next));
}

// Tall enough for two lines of cells, 2 * 178 + 16 = 372, which is what 12 backgrounds in 6
// columns fill.
ui::NodeSpec BgGrid(float y) {
  return ui::Panel("CardBgParent")
      .Anchors({0, 1}, {1, 1})
      .Pivot(0.5f, 1)
      .Size(0, 2 * kBgCellHeight + kBgSpacingY)
      .Pos(0, y)
      .Add<engine::GridLayoutGroup>(nullptr, [](engine::GridLayoutGroup& grid) {
        grid.SetCellSize({kBgCellWidth, kBgCellHeight});
        grid.SetSpacing({kBgSpacingX, kBgSpacingY});
        grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kBgColumns);
        grid.SetChildAlignment(engine::TextAlign::UpperCenter);
      });
}

ui::NodeSpec Screen() {
  // The back button's handler and the Then step share ownership of the slot, while the row arrows
  // hold only its raw address. An owner therefore has to last as long as the arrows do.
  auto screen = std::make_shared<UITheme*>(nullptr);
  // The veil is the first child, so the rest of the screen is drawn over it.
  return ui::Panel("UITheme")
      .Stretch()
      .Child(ui::Image("Veil").Stretch({0, 0, -kBleed, -kBleed}).Tint(kVeil))
      .Child(ui::Image("TopBar")
                 .Sprite("UI/Game/TopBar")
                 .Anchors({0, 1}, {1, 1})
                 .Pivot(0.5f, 1)
                 .Size(0, kTopBarHeight))
      .Child(ui::Text("Title")
                 .Label("Themes")
                 .FontSize(44)
                 .Tint(engine::Color::White())
                 .Anchor(0.5f, 1)
                 .Pivot(0.5f, 1)
                 .Size(440, kTopBarHeight)
                 .RaycastTarget(false))
      .Child(ui::Button("BtnBack")
                 .Sprite("UI/Theme/BtnPrev")
                 .Size(88, 88)
                 .Anchor(0, 1)
                 .Pivot(0, 1)
                 .Pos(16, -(kTopBarHeight - 88) / 2)
                 .OnClick([screen] {
                   if (UITheme* theme = *screen) theme->DoClose();
                 }))
      .Child(Label("TextCardFront", "Card Faces", kFrontLabelY))
      .Child(Row("CardFrontRow", kFrontLabelY - kLabelHeight, UITheme::CardFrontCount, &UITheme::BtnCardFrontPreview,
                 &UITheme::BtnCardFrontNext, screen.get()))
      .Child(Label("TextCardBack", "Card Backs", kBackLabelY))
      .Child(Row("CardBackRow", kBackLabelY - kLabelHeight, UITheme::CardBackCount, &UITheme::BtnCardBackPreview,
                 &UITheme::BtnCardBackNext, screen.get()))
      .Child(Label("TextBg", "Backgrounds", kBgLabelY))
      .Child(BgGrid(kBgLabelY - kLabelHeight - 8))
      .Add<UITheme>()
      .Then([screen](engine::Node& root) {
        auto* theme = root.GetComponent<UITheme>();
        *screen = theme;
        auto text = [&root](const char* path) { return root.FindPath(path)->GetComponent<engine::Text>(); };
        theme->textTitle = text("Title");
        theme->textCardFront = text("TextCardFront");
        theme->textCardBack = text("TextCardBack");
        theme->textBg = text("TextBg");
        // These are the containers inside the clipped views, not the rows themselves: CreateItems
        // fills them and ScrollRow moves them while the arrows stay put.
        theme->cardFrontParent = root.FindPath("CardFrontRow/View/Items");
        theme->cardBackParent = root.FindPath("CardBackRow/View/Items");
        theme->cardBgParent = root.Find("CardBgParent");
        // The same node serves twice, as parent of the background items and as the grid whose
        // spacing FitToScreen adjusts.
        theme->bgGridLayout = root.Find("CardBgParent")->GetComponent<engine::GridLayoutGroup>();
      });
}

}  // namespace

// The three item names must match kItemTemplates in UITheme.cpp, which gives them without
// "Prefabs/". The specs are built when a factory is called, not at registration.
void RegisterThemeScreenTemplates() {
  ui::RegisterTemplate("Prefabs/UITheme", [] { return Screen(); });
  ui::RegisterTemplate("Prefabs/UIThemeCardFrontItem", [] { return CardFrontItem(); });
  ui::RegisterTemplate("Prefabs/UIThemeCardBackItem", [] { return CardBackItem(); });
  ui::RegisterTemplate("Prefabs/UIThemeBgItem", [] { return BgItem(); });
}
