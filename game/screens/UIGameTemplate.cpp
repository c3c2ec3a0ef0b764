/*
 * Describes the card table screen as a tree of node specs and gathers the nodes the screen works
 * with into one shared Parts block. Describe creates the block and passes it to the helpers for
 * the table and the two bars, which give Bind and Add the addresses of its fields. Those fields
 * are filled when the tree is built, not while the helpers run, so callbacks read them at the time
 * they are called. The closing step hands the filled block to UIGame, so it has to stay behind the
 * children and behind the adding of UIGame itself.
 */
#include "game/screens/UIGameTemplate.h"

#include <memory>
#include <string>

#include "engine/core/TweenAnimation.h"
#include "engine/ui/FullScreenTextureTile.h"
#include "engine/ui/WideScreenAdaptation.h"
#include "game/screens/UIGame.h"
#include "game/screens/WinCelebrationTemplate.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UISlot.h"

namespace ui = engine::ui;

namespace {

using T = UIGameTemplate;
using Parts = UIGameTemplate::Parts;
using engine::Node;

// A pile anchor; the pile's first card lies UISlot::AnchorOffsetY below it, where the
// "Outline" child marks the empty pile (an empty rect for the waste, which has no outline).
ui::NodeSpec Anchor(const std::string& name, float x, float y, ui::NodeSpec outline = ui::Panel("Outline")) {
  // Size and position are set here for whatever outline was passed in, so callers choose only its
  // kind, sprite and touch behaviour.
  outline.Size(UICard::Width, UICard::Height).Pos(0, -UISlot::AnchorOffsetY);
  return ui::Panel(name).Size(UICard::Width, UICard::Height).Pos(x, y).Child(std::move(outline));
}

// The empty pile's picture under its cards; it takes no touches.
ui::NodeSpec Outline(const std::string& name, const std::string& sprite, float x, float y) {
  // The image keeps the child name "Outline", as the plain panel and the stock's button do, so
  // each pile has the same structure whatever marks it.
  return Anchor(name, x, y, ui::Image("Outline").Sprite(sprite).RaycastTarget(false));
}

// The stock's outline is the button of the empty stock: the cards on it take the touches
// while it holds any.
ui::NodeSpec Stock(const std::string& name, float x, float y, const std::shared_ptr<Parts>& parts) {
  // The lambda holds the shared block and looks up the game on each click. Copying the game
  // pointer here instead would capture null, because UIGame is added to the tree only after the
  // table has been described.
  return Anchor(name, x, y, ui::Button("Outline").Sprite("UI/Slot/Stock").OnClick([parts] {
    if (UIGame* game = parts->game) game->BtnResetDeckCard();
  }));
}

// Centre x of a tableau column: 0 gives -300, 3 gives 0 and 6 gives 300. Fractions are allowed and
// place a pile between two columns, so 4.8 gives 180.
float Column(float i) { return T::ColumnX0 + i * T::ColumnStep; }

// An icon and a number in the top bar.
ui::NodeSpec Counter(const std::string& name, const std::string& icon, float x, const std::string& text, Node** out) {
  // The group takes the name plus "Group", and the number inside it has the plain name. Within the
  // 180 wide group the icon covers -84 to -40 and the text -34 to 86, which leaves 6 units between
  // them.
  return ui::Panel(name + "Group")
      .Size(180, 70)
      .Pos(x, -T::TopBarHeight / 2)
      .Child(ui::Image("Icon").Sprite(icon).Size(44, 44).Pos(-62, 0).RaycastTarget(false))
      .Child(ui::Text(name)
                 .Size(120, 60)
                 .Pos(26, 0)
                 .Label(text)
                 .FontSize(34)
                 .Align(engine::TextAlign::MiddleLeft)
                 .Bind(out));
}

// A round button of the bottom bar, at slot i of six.
ui::NodeSpec BarButton(const std::string& name, const std::string& sprite, int i, Node** out) {
  // Slots 0 to 5 have their centres at -300 to 300. Buttons of 104 at a step of 120 leave gaps of
  // 16, and the outer edges at 352 on either side stay inside the half width of 360, so a seventh
  // slot would not fit.
  ui::NodeSpec button = ui::Button(name).Size(104, 104).Pos(-300 + 120 * static_cast<float>(i), 0).Bind(out);
  // Without a sprite name the button gets no picture of its own. BtnUndo relies on this, since its
  // two icon children draw its normal and gray looks.
  if (!sprite.empty()) button.Sprite(sprite);
  return button;
}

// The bars' strips reach across screens wider than the design; their height stays.
void ScreenWideStrip(engine::FullScreenTextureTile& strip) {
  strip.matchHeight = false;
  strip.matchSafeArea = false;
}

// Makes the piles of both hands at once. The right-hand stock, waste and foundations start active
// and their left-hand twins hidden, because the two sets overlap in the top row; the seven tableau
// piles serve both hands. The panel hangs from the top centre, pushed down by the top bar's
// height, so its upper edge meets the bar's lower edge.
ui::NodeSpec Table(const std::shared_ptr<Parts>& parts) {
  ui::NodeSpec table = ui::Panel("Table")
                           .Anchor(0.5f, 1)
                           .Pivot(0.5f, 1)
                           .Size(720, T::TableHeight)
                           .Pos(0, -T::TopBarHeight)
                           .Bind(&parts->table);
  // Right hand: foundations on the left, the stock under the right thumb.
  table.Child(Stock("DeckSlot", Column(6), T::TopRowY, parts).Bind(&parts->deckSlot));
  // Column 4.8 is x 180, which is 120 left of the stock at 300 and 180 right of the last
  // foundation at 0; that wider side is the room for the fanned waste.
  table.Child(Anchor("DrawSlot", Column(4.8f), T::TopRowY).Bind(&parts->drawSlot));
  // Names count from 1 and the array from 0, so WinSlot1 is winSlot[0] at x -300 and WinSlot4 is
  // winSlot[3] at x 0. The loop bound has to match FoundationCount, which sizes the array.
  for (int i = 0; i < 4; ++i)
    table.Child(
        Outline("WinSlot" + std::to_string(i + 1), "UI/Slot/Foundation", Column(static_cast<float>(i)), T::TopRowY)
            .Bind(&parts->winSlot[i]));
  // Left hand: the mirror; the waste fans leftwards from its anchor, so it sits one fan
  // width further right than a plain mirror.
  table.Child(Stock("DeckSlotLeft", Column(0), T::TopRowY, parts).Active(false).Bind(&parts->deckSlotLeft));
  // A plain mirror of x 180 would be -180; column 1.8 gives -120, so the shift for the fan is 60
  // units.
  table.Child(Anchor("DrawSlotLeft", Column(1.8f), T::TopRowY).Active(false).Bind(&parts->drawSlotLeft));
  // Columns 3 to 6 put these at x 0 to 300. The order still runs from left to right: the first
  // foundation is the one nearest the middle, not the outermost as an exact mirror would have it.
  for (int i = 0; i < 4; ++i)
    table.Child(Outline("WinSlotLeft" + std::to_string(i + 1), "UI/Slot/Foundation", Column(static_cast<float>(i + 3)),
                        T::TopRowY)
                    .Active(false)
                    .Bind(&parts->winSlotLeft[i]));
  // Seven piles at x -300 to 300, with anchors 170 below those of the top row. The bound has to
  // match TableauCount, the size of playSlot.
  for (int i = 0; i < 7; ++i)
    table.Child(
        Outline("PlaySlot" + std::to_string(i + 1), "UI/Slot/Tableau", Column(static_cast<float>(i)), T::TableauY)
            .Bind(&parts->playSlot[i]));
  return table;
}

// The strip picture belongs to the bar itself, while the counters sit in a panel of their own, so
// the spreading on wide screens moves only them. The mode name hangs just under the bar: centred
// 22 below its lower edge and 36 high, it leaves a gap of 4.
ui::NodeSpec TopBar(Parts& parts) {
  return ui::Image("TopBar")
      .Sprite("UI/Game/TopBar")
      .Anchor(0.5f, 1)
      .Pivot(0.5f, 1)
      .Size(720, T::TopBarHeight)
      .Add<engine::FullScreenTextureTile>(nullptr, ScreenWideStrip)
      .Pos(0, 0)
      .Child(ui::Panel("Counters")
                 .Anchor(0.5f, 1)
                 .Size(720, T::TopBarHeight)
                 .Pos(0, 0)
                 .Child(Counter("TextScore", "UI/Icon/Score", -240, "0", &parts.textScore))
                 .Child(Counter("TextTime", "UI/Icon/Clock", -30, "00:00", &parts.textTime))
                 .Child(Counter("TextMove", "UI/Icon/Moves", 180, "0", &parts.textMove))
                 // On screens wider than 9:16 the counters spread along the wider bar.
                 .Add<engine::WideScreenAdaptation>()
                 .Then([](engine::Node& counters) {
                   // The list is taken from the built children, so a counter added to the panel
                   // above joins the spread without further work. The component is used without a
                   // null check and must therefore be added before this step.
                   auto* spread = counters.GetComponent<engine::WideScreenAdaptation>();
                   for (const auto& counter : counters.children()) spread->objectsTransform.emplace_back(counter.get());
                 }))
      .Child(ui::Text("TextModeName")
                 .Anchor(0.5f, 0)
                 .Size(300, 36)
                 .Pos(0, -22)
                 .Label("CLASSIC")
                 .FontSize(26)
                 .Bind(&parts.textModeName));
}

// Two nested containers: Content holds the strip and the six buttons, and the outer panel adds the
// toggle and the auto-complete button, which must not slide along. On the wand button the count
// badge and the add badge share one spot, so only one of them should be active at a time; the
// count is shown first.
ui::NodeSpec BottomBar(Parts& parts) {
  // The bar's content slides as one (animsBottom); the toggle stays to bring it back.
  ui::NodeSpec content =
      ui::Panel("Content")
          .Anchor(0.5f, 0)
          .Pivot(0.5f, 0)
          .Size(720, T::BottomBarHeight)
          .Pos(0, 0)
          .Child(ui::Image("Bar")
                     .Sprite("UI/Game/BottomBar")
                     .Anchor(0.5f, 0)
                     .Pivot(0.5f, 0)
                     .Size(720, T::BottomBarHeight)
                     .Add<engine::FullScreenTextureTile>(nullptr, ScreenWideStrip)
                     .Pos(0, 0))
          .Child(BarButton("BtnShowTipGame", "UI/Game/BtnMenu", 0, &parts.btnShowTipGame)
                     .Child(ui::Image("Play")
                                .Sprite("UI/Icon/Play")
                                .Size(40, 40)
                                .Pos(0, -10)
                                .RaycastTarget(false)
                                .Add<engine::TweenAnimation>(&parts.playAttention,
                                                             [](engine::TweenAnimation& a) {
                                                               // The icon bobs 16 units up and back, half a second
                                                               // each way. The start equals the icon's own position
                                                               // of -10, so it does not jump when the tween begins.
                                                               a.kind = engine::TweenAnimation::Kind::LocalMove;
                                                               a.from = {0, -10, 0};
                                                               a.to = {0, 6, 0};
                                                               a.duration = 0.5f;
                                                               a.loops = -1;
                                                               a.loopType = engine::LoopType::Yoyo;
                                                               a.ease = engine::Ease::InOutSine;
                                                               a.autoPlay = true;
                                                             })))
          .Child(BarButton("BtnTheme", "UI/Game/BtnTheme", 1, &parts.btnTheme))
          .Child(BarButton("BtnSeavale", "UI/Game/BtnSeavale", 2, &parts.btnSeavale))
          .Child(BarButton("BtnMagicWand", "UI/Game/BtnMagicWand", 3, &parts.btnMagicWand)
                     .Child(ui::Image("MagicWandTipNormal")
                                .Sprite("UI/Game/MagicWandTipNormal")
                                .Size(44, 44)
                                .Pos(36, 36)
                                .RaycastTarget(false)
                                .Bind(&parts.magicWandTipNormal)
                                .Child(ui::Text("TextMagicWand")
                                           .Size(44, 40)
                                           .Label("0")
                                           .FontSize(24)
                                           .Bind(&parts.textMagicWand)))
                     .Child(ui::Image("MagicWandTipAdd")
                                .Sprite("UI/Game/MagicWandTipAdd")
                                .Size(44, 44)
                                .Pos(36, 36)
                                .RaycastTarget(false)
                                .Active(false)
                                .Bind(&parts.magicWandTipAdd)))
          .Child(BarButton("BtnHint", "UI/Game/BtnHint", 4, &parts.btnHint))
          .Child(BarButton("BtnUndo", "", 5, &parts.btnUndo)
                     .Alpha(0)
                     .Child(ui::Image("UndoIcon")
                                .Sprite("UI/Game/BtnUndo")
                                .Size(104, 104)
                                .RaycastTarget(false)
                                .Bind(&parts.undoIcon))
                     .Child(ui::Image("UndoIconGray")
                                .Sprite("UI/Game/BtnUndoGray")
                                .Size(104, 104)
                                .RaycastTarget(false)
                                .Bind(&parts.undoIconGray)));
  // Only the manner of the slide is fixed here. It has no end points and does not start by itself,
  // so whoever plays it through parts.bottomSlide has to set from and to first.
  content.Add<engine::TweenAnimation>(&parts.bottomSlide, [](engine::TweenAnimation& a) {
    a.kind = engine::TweenAnimation::Kind::LocalMove;
    a.autoPlay = false;
    a.duration = 0.3f;
    a.ease = engine::Ease::OutQuad;
  });
  // Positions are from the container's centre; the toggle sits just above the bar and the
  // auto-complete button above the toggle.
  constexpr float kHeight = T::BottomBarHeight + 60;
  // The container is 190 high, so its centre lies 95 above its lower edge. The toggle's y is 130 +
  // 4 + 25 - 95 = 64, which puts its lower edge 4 above the bar. The auto-complete button's y is
  // 150, so it spans 200 to 290 above the lower edge, 16 clear of the toggle and beyond the
  // container's own top.
  return ui::Panel("Bottom")
      .Anchor(0.5f, 0)
      .Pivot(0.5f, 0)
      .Size(720, kHeight)
      .Pos(0, 0)
      .Child(std::move(content))
      .Child(ui::Button("BtnSetBottomUpDown")
                 .Sprite("UI/Game/BtnBottomDown")
                 .Size(90, 50)
                 .Pos(0, T::BottomBarHeight + 4 + 25 - kHeight / 2)
                 .Bind(&parts.btnSetBottomUpDown))
      .Child(ui::Button("BtnAutoPlay")
                 .Sprite("UI/Game/BtnAutoPlay")
                 .Size(220, 90)
                 .Pos(0, T::BottomBarHeight + 60 + 55 - kHeight / 2)
                 .Active(false)
                 .Bind(&parts.btnAutoPlay));
}

}  // namespace

// Each call makes a new Parts block, so two screens never share pointers. The specs hold plain
// addresses into that block, which therefore has to outlive this function; the lambdas that
// capture the shared pointer see to that.
ui::NodeSpec UIGameTemplate::Describe() {
  // Filled while the tree is made; the last step hands the parts to the screen. The stock
  // buttons keep it, so it lives as long as the screen.
  auto parts = std::make_shared<Parts>();
  // The wand, the notice and the mask start inactive. The wand's home at x 362 is just past the
  // design's right edge at 360. The mask is fully transparent but, unlike the wand and notice
  // pictures, does not turn its touch handling off.
  return ui::Panel("UIGame")
      .Stretch()
      .Child(Table(parts))
      .Child(TopBar(*parts))
      // In the top bar's right end, clear of the stock below it.
      .Child(ui::Button("BtnOption")
                 .Sprite("UI/Game/BtnOption")
                 .Anchor(1, 1)
                 .Size(76, 76)
                 .Pos(-50, -T::TopBarHeight / 2)
                 .Bind(&parts->btnOption))
      .Child(BottomBar(*parts))
      .Child(ui::Panel("MagicWand")
                 .Size(120, 120)
                 .Pos(WandHomeX, WandHomeY)
                 .Active(false)
                 .Bind(&parts->magicWand)
                 .Child(ui::Image("Wand").Sprite("UI/Icon/Wand").Size(120, 120).RaycastTarget(false))
                 .Child(ui::Image("Particle")
                            .Sprite("Effects/Particles/WandTrail")
                            .Size(160, 160)
                            .RaycastTarget(false)
                            .Active(false)))
      .Child(ui::Image("MagicWandFail")
                 .Sprite("UI/Game/NoticeBg")
                 .Size(520, 90)
                 .RaycastTarget(false)
                 .Active(false)
                 .Bind(&parts->magicWandFail)
                 .Child(ui::Text("Text")
                            .Size(500, 80)
                            .Label("No card can be moved")
                            .FontSize(30)
                            .Outline(engine::Color::Black(), 2)
                            .Bind(&parts->magicWandFailText)))
      .Child(WinCelebrationTemplate::Confetti("Victory").Bind(&parts->victory))
      .Child(WinCelebrationTemplate::Fireworks("Victory2").Bind(&parts->victory2))
      .Child(ui::Image("Mask").Stretch().Alpha(0).Active(false).Bind(&parts->mask))
      .Add<UIGame>(&parts->game)
      .Then([parts](Node&) {
        // Every Bind above has run by now, so the screen receives complete pointers. Parts added
        // to the tree later than this step would reach it as null.
        if (parts->game) parts->game->TakeParts(*parts);
      });
}
