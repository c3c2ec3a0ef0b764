/*
 * Checks where the game screen puts its piles, buttons and counters, using a table scene built for
 * a given window size. Node rects are converted to window pixels, then compared with the safe
 * area, with one another and with the bottom bar. The second test switches the hand setting while
 * cards lie on the table, taps the stock to see that play goes on, then switches back. Both tests
 * store the setting in DataSetting first, then call RefreshHandType, and read positions only after
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::Node;
using engine::PixelRect;
using table_test::SceneOptions;
using table_test::TableScene;

// A node's rect in window pixels (y down).
PixelRect PixelRectOf(TableScene& scene, const Node* node) {
  // Two opposite corners go through the node's transform and the canvas scaler. If y changes
  // direction on the way, the lower corner comes out with the larger y, so min and abs are needed
  // to get a top-left origin and a positive size.
  const engine::Rect local = engine::RectTransform::Of(const_cast<Node*>(node))->rect();
  const auto& scaler = scene.driver.ui().scaler();
  const engine::Vec3 a = node->TransformPoint({local.x, local.y, 0});
  const engine::Vec3 b = node->TransformPoint({local.x + local.width, local.y + local.height, 0});
  const engine::Vec2 p = scaler.CanvasToPixel({a.x, a.y});
  const engine::Vec2 q = scaler.CanvasToPixel({b.x, b.y});
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
}

bool Inside(const PixelRect& r, const PixelRect& area) {
  constexpr float kSlack = 0.5f;
  return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.w <= area.x + area.w + kSlack &&
         r.y + r.h <= area.y + area.h + kSlack;
}

// Strict comparisons let neighbours share an edge: a rect from x = 0 with width 100 does not
// overlap one that starts at x = 100.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const PixelRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

// One window to lay out. The safe area is given as x, y, width and height from the top left, so
// {0, 110, 1080, 2110} in a window 2340 high leaves 110 pixels above and 120 below.
struct Screen {
  int width, height;
  PixelRect safe;
  bool leftHand;
};

// Every pile, button and counter inside the safe area, none on top of another, buttons big
// enough for a thumb and the tableau clear of the bottom bar, for phones and a tablet, both hands.
TEST(UIGameLayout, TableAndButtonsFitTheSafeAreaWithoutOverlap) {
  const Screen screens[] = {
      {720, 1280, {0, 0, 720, 1280}, false},     {720, 1280, {0, 0, 720, 1280}, true},
      {1080, 2340, {0, 110, 1080, 2110}, false},  // notch on top, gesture bar below
      {1080, 2340, {0, 110, 1080, 2110}, true},  {1536, 2048, {0, 0, 1536, 2048}, false},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + (s.leftHand ? " left" : " right"));
    SceneOptions options;
    options.pixelWidth = s.width;
    options.pixelHeight = s.height;
    options.safeArea = s.safe;
    // The options must be complete before this line, because the scene takes its window size and
    // safe area from them when it is built.
    TableScene scene(options);
    DataSetting::Instance()->SetIsLeftHand(s.leftHand);
    scene.game->RefreshHandType();
    // Keeps the order of AllSlots, which the tableau check further down relies on when it picks
    // index 6.
    std::vector<std::pair<std::string, PixelRect>> piles;
    // Where each pile's first card lies.
    for (const UISlot* slot : scene.rule->AllSlots())
      piles.emplace_back(slot->parentTrans->name(), PixelRectOf(scene, slot->parentTrans->Find("Outline")));
    // The order matters: the first six entries are the ones held to the minimum width below.
    const char* const buttons[] = {"Bottom/Content/BtnShowTipGame", "Bottom/Content/BtnTheme",
                                   "Bottom/Content/BtnSeavale",     "Bottom/Content/BtnMagicWand",
                                   "Bottom/Content/BtnHint",        "Bottom/Content/BtnUndo",
                                   "Bottom/BtnSetBottomUpDown",     "BtnOption"};
    std::vector<std::pair<std::string, PixelRect>> controls;
    for (const char* path : buttons)
      controls.emplace_back(path, PixelRectOf(scene, scene.game->node()->FindPath(path)));
    for (const char* path :
         {"TopBar/Counters/TextScoreGroup", "TopBar/Counters/TextTimeGroup", "TopBar/Counters/TextMoveGroup"})
      controls.emplace_back(path, PixelRectOf(scene, scene.game->node()->FindPath(path)));
    const float unit = scene.driver.ui().scaler().scale();  // pixels per design unit
    // Pairs are compared within a group, and j starts after i so that a pair is tested once and a
    // rect is not tested against itself.
    for (auto* group : {&piles, &controls}) {
      for (size_t i = 0; i < group->size(); ++i) {
        const auto& [name, rect] = (*group)[i];
        EXPECT_TRUE(Inside(rect, s.safe)) << name << " " << Describe(rect);
        for (size_t j = i + 1; j < group->size(); ++j)
          EXPECT_FALSE(Overlap(rect, (*group)[j].second)) << name << " and " << (*group)[j].first;
      }
    }
    // Thumb-sized buttons: at least 70 design units (about 9 mm on a phone).
    for (size_t i = 0; i < 6; ++i) EXPECT_GE(controls[i].second.w, 70 * unit - 1) << controls[i].first;
    // A tableau pile can grow by 6 face-down and 12 face-up cards before it meets the bar.
    const PixelRect tableau = piles[6].second;
    const PixelRect bar = PixelRectOf(scene, scene.game->node()->FindPath("Bottom/Content"));
    // Pixel y grows downwards, so the fan is added to the bottom edge of the first card: 6 * 18 +
    // 12 * 48 = 684, times 0.9 is 615.6 design units.
    const float grown = tableau.y + tableau.h + (6 * 18 + 12 * 48) * unit * 0.9f;
    EXPECT_LT(grown, bar.y) << "tableau " << Describe(tableau) << " bar " << Describe(bar);
  }
}

TEST(UIGameLayout, LeftHandMirrorsTheTopRowAndMovesTheCards) {
  TableScene scene;
  ASSERT_TRUE(scene.Deal());
  // This draw moves a card off the stock before the switch, so the change of hand is tried on a
  // table already in play.
  scene.TapCard(51);
  ASSERT_TRUE(scene.Settle());
  const float rightStockX = scene.rule->deckSlot->GetPosition().x;
  const float rightFoundationX = scene.rule->winSlot[0]->GetPosition().x;
  DataSetting::Instance()->SetIsLeftHand(true);
  scene.game->RefreshHandType();
  EXPECT_EQ(scene.rule->deckSlot->parentTrans, scene.game->deckSlotParentLeft);
  EXPECT_EQ(scene.rule->drawSlot->parentTrans, scene.game->drawSlotParentLeft);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(scene.rule->winSlot[i]->parentTrans, scene.game->winSlotParentLeft[i]);
  EXPECT_LT(scene.rule->deckSlot->GetPosition().x, 0);
  // Positions are measured from the middle of the table, so mirroring only changes the sign: a
  // stock at x = 280 has to end up at -280.
  EXPECT_FLOAT_EQ(scene.rule->deckSlot->GetPosition().x, -rightStockX);
  EXPECT_GT(scene.rule->winSlot[0]->GetPosition().x, rightFoundationX);
  EXPECT_TRUE(scene.game->deckSlotParentLeft->activeSelf());
  EXPECT_FALSE(scene.game->deckSlotParent->activeSelf());
  for (Node* anchor : scene.game->winSlotParent) EXPECT_FALSE(anchor->activeSelf());
  // The cards follow their piles, and the table still plays.
  ASSERT_TRUE(scene.Settle());
  EXPECT_TRUE(scene.CheckInvariants(false).empty());
  // Counted after the switch, so the tap on the top card must take exactly one card from the stock
  // at its new place.
  const size_t stock = scene.rule->deckSlot->cardList.size();
  scene.TapCard(scene.rule->deckSlot->cardList.back()->uc);
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.rule->deckSlot->cardList.size(), stock - 1);
  // And back again.
  DataSetting::Instance()->SetIsLeftHand(false);
  scene.game->RefreshHandType();
  ASSERT_TRUE(scene.Settle());
  // Comparing with the x recorded at the start shows that switching there and back leaves no
  // offset.
  EXPECT_FLOAT_EQ(scene.rule->deckSlot->GetPosition().x, rightStockX);
  EXPECT_TRUE(scene.CheckInvariants(false).empty());
}

}  // namespace
