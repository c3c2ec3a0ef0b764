/*
 * Drives the theme screen in the booted game and checks what a choice of card front, card back or
 * background does to the stored settings, the dealt cards, the analytics and the fish. The
 * ThemeFlow tests share one path: deal, open the screen, choose, close it, then look, because card
 * skins and reports are checked after the closing. The later tests boot the game themselves, to
 * carry choices over a restart or to try other screen shapes. Designs are indexed from 0, while
 * the names of their nodes count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/themes/UITheme.h"
#include "game/themes/UIThemeItem.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/GameEvents.h"

namespace {

using game_testing::GameBoot;

constexpr const char* kScreen = "Canvas/UITheme";

// The real scene with a deal on the table and the analytics recorded.
class ThemeFlow : public ::testing::Test {
 protected:
  // The analytics are cleared last, so that Events starts empty and holds nothing from the boot or
  // the deal.
  void BootWithDeal() {
    ASSERT_TRUE(boot.BootToTable());
    boot.game()->StartGame();
    boot.harness.RunSeconds(2);
    boot.harness.gameAnalytics().records.clear();
  }
  UITheme* Theme() { return boot.control()->uiTheme.Get(); }
  std::vector<std::pair<std::string, std::string>> Events() {
    return game_testing::GameEvents(boot.harness.gameAnalytics());
  }
  // The tap on the button is itself recorded, so after this call Events begins with
  // "UIGameButton", "Theme".
  void OpenTheme() {
    ASSERT_TRUE(boot.driver.Tap("Canvas/UIGame/Bottom/Content/BtnTheme"));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return Theme()->IsShow(); }));
    boot.harness.RunSeconds(0.5f);  // the marks are refreshed a few frames after the show
  }
  // The two extra frames leave time for what the closing sets off; the tests read skins and events
  // right after this call.
  void CloseTheme() {
    ASSERT_TRUE(boot.driver.Tap(std::string(kScreen) + "/BtnBack"));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return !Theme()->IsShow(); }));
    boot.harness.RunFrames(2);
  }
  // Chooses a design as its item's tap does (the rows scroll, so not every item is in reach).
  void Choose(std::vector<engine::Ref<UIThemeItem>>& items, int index) {
    // The index is a position in the list, and at() throws when it is out of range. The callback
    // gets the item's own index instead.
    UIThemeItem* item = items.at(index).Get();
    ASSERT_NE(item, nullptr);
    item->callBack.Invoke(item->index);
    boot.harness.RunFrame();
  }
  // Gives the indexes of all marked items, so comparing with a one-element vector fails both when
  // no mark shows and when an old one was left on.
  static std::vector<int> Marked(const std::vector<engine::Ref<UIThemeItem>>& items) {
    std::vector<int> marked;
    for (const auto& item : items)
      if (item->mUse->activeSelf()) marked.push_back(item->index);
    return marked;
  }
  // The skin names the dealt cards wear, deduplicated.
  std::vector<std::string> SkinNames(bool front) {
    // A single name in the result means that all cards wear the same skin. A card without a skin
    // adds "none", which fails the comparison instead of reading a null node.
    std::vector<std::string> names;
    for (UICard* card : boot.game()->GetRule()->allCards) {
      engine::Node* skin = (front ? card->cardFront : card->cardBack).Get();
      const std::string name = skin ? skin->name() : "none";
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
  }

  GameBoot boot;
};

TEST_F(ThemeFlow, NewPlayerSeesTheDefaultsMarkedAndEveryDesignOnce) {
  BootWithDeal();
  OpenTheme();
  UITheme* theme = Theme();
  EXPECT_EQ(theme->cardFrontItemList.size(), 6u);
  EXPECT_EQ(theme->cardBackItemList.size(), 11u);
  EXPECT_EQ(theme->bgItemList.size(), 12u);
  // The defaults are front 4, back 0 and background 9, as indexes.
  EXPECT_EQ(Marked(theme->cardFrontItemList), std::vector<int>{4});
  EXPECT_EQ(Marked(theme->cardBackItemList), std::vector<int>{0});
  EXPECT_EQ(Marked(theme->bgItemList), std::vector<int>{9});
  // Every design is the player's: no lock shows.
  for (auto* list : {&theme->cardFrontItemList, &theme->cardBackItemList, &theme->bgItemList})
    for (const auto& item : *list) EXPECT_FALSE(item->mLock->activeSelf()) << item->node()->name() << item->index;
  // The aquarium families lead the background grid, the classic ones close it.
  std::vector<int> shown;
  // Read from the grid's children, because the order on screen is not the index order: 9, 10 and
  // 11 stand before 3.
  for (const auto& child : theme->cardBgParent->children()) shown.push_back(child->GetComponent<UIThemeItem>()->index);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 9, 10, 11, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(theme->textTitle->text(), "Themes");
}

TEST_F(ThemeFlow, ChoicesAreStoredWornByTheDealtCardsAndReported) {
  BootWithDeal();
  // The default front, index 4, is worn before any choice; this makes the change below a real one.
  ASSERT_EQ(SkinNames(true), std::vector<std::string>{"CardFront_05"});
  OpenTheme();
  UITheme* theme = Theme();
  // Each pick differs from its default (4, 0 and 9), so each has to be reported once the screen
  // closes.
  Choose(theme->cardFrontItemList, 1);
  Choose(theme->cardBackItemList, 3);
  Choose(theme->bgItemList, 4);
  const DataSetting* setting = DataSetting::Instance();
  EXPECT_EQ(setting->GetCardFrontIndex(), 1);
  EXPECT_EQ(setting->GetCardBackIndex(), 3);
  EXPECT_EQ(setting->GetBgIndex(), 4);
  EXPECT_EQ(Marked(theme->cardFrontItemList), std::vector<int>{1});
  EXPECT_EQ(Marked(theme->bgItemList), std::vector<int>{4});
  // The background changes at the tap, behind the screen.
  EXPECT_EQ(boot.control()->bg->name(), "Bg05");
  // Nothing is reported before the screen closes.
  EXPECT_EQ(Events().size(), 1u);

  CloseTheme();
  EXPECT_TRUE(boot.game()->IsShow());
  EXPECT_EQ(SkinNames(true), std::vector<std::string>{"CardFront_02"});
  EXPECT_EQ(SkinNames(false), std::vector<std::string>{"CardBack04"});
  // Card designs are reported by number, counted from 1: index 1 as "2", index 3 as "4". The
  // background goes by a name instead.
  EXPECT_EQ(Events(),
            (std::vector<std::pair<std::string, std::string>>{
                {"UIGameButton", "Theme"}, {"UseCardFront", "2"}, {"UseCardBack", "4"}, {"UseBg", "Realistic bg 2"}}));
  EXPECT_TRUE(boot.harness.log().Contains("SentUmengBgLog Realistic bg 2"));
}

TEST_F(ThemeFlow, ClosingWithoutAChangeReportsAndReskinsNothing) {
  BootWithDeal();
  // Keeps the node itself and not its name: a skin rebuilt in the same design would have the same
  // name but be another node.
  engine::Node* front = boot.game()->GetRule()->allCards[0]->cardFront.Get();
  OpenTheme();
  // Choosing the design already in use is no change either.
  Choose(Theme()->cardFrontItemList, 4);
  CloseTheme();
  EXPECT_EQ(Events(), (std::vector<std::pair<std::string, std::string>>{{"UIGameButton", "Theme"}}));
  EXPECT_EQ(boot.game()->GetRule()->allCards[0]->cardFront.Get(), front);
}

TEST_F(ThemeFlow, AquariumBackgroundsBringTheFishBehindTheTable) {
  std::vector<bool> fish;
  // The hook is shared by the whole process and writes into a local vector, so it has to be taken
  // off before the test returns.
  UIControlHooks::Current().setFishBehindTable = [&fish](bool on) { fish.push_back(on); };
  BootWithDeal();
  // One background from each side: 1 expects {false, true}, 6 expects {false}. The check bg < 3
  // only tells these two apart; it is not the full list of aquarium backgrounds. Clearing the
  // vector drops the calls made by the boot or by the previous round.
  for (const int bg : {1, 6}) {
    SCOPED_TRACE(bg);
    fish.clear();
    OpenTheme();
    Choose(Theme()->bgItemList, bg);
    CloseTheme();
    // Away while the screen is open; back after it only with an aquarium background.
    EXPECT_EQ(fish, bg < 3 ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
  }
  // Left in place, the hook would write to a vector that is gone when a later test opens the
  // screen.
  UIControlHooks::Current().setFishBehindTable = nullptr;
}

TEST_F(ThemeFlow, RowsScrollInStepsAndStopAtTheirEnds) {
  BootWithDeal();
  OpenTheme();
  UITheme* theme = Theme();
  // The lastStop field is the x of the items' parent when the row is scrolled to its end.
  struct Case {
    const char* row;
    engine::Node* items;
    float lastStop;
  };
  // A row starts at x 70 and the first step takes it to 0. At 70 a step, -140 is three steps from
  // the start and -700 eleven.
  for (const Case c : {Case{"CardFrontRow", theme->cardFrontParent.Get(), -140},
                       Case{"CardBackRow", theme->cardBackParent.Get(), -700}}) {
    SCOPED_TRACE(c.row);
    const std::string row = std::string(kScreen) + "/" + c.row;
    EXPECT_FLOAT_EQ(c.items->localPosition().x, 70);
    // The tap still has to land on the button; it is the row that must not move.
    ASSERT_TRUE(boot.driver.Tap(row + "/BtnPrevious"));
    boot.harness.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(c.items->localPosition().x, 70) << "already at the start";
    ASSERT_TRUE(boot.driver.Tap(row + "/BtnNext"));
    boot.harness.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(c.items->localPosition().x, 0);
    // Quick taps keep to the same stops; the last ones are refused at the end.
    for (int i = 0; i < 14; ++i) ASSERT_TRUE(boot.driver.Tap(row + "/BtnNext"));
    // With the single tap before, that makes fifteen, more than the eleven steps of the longer
    // row, so both rows are pushed against their end.
    boot.harness.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(c.items->localPosition().x, c.lastStop);
  }
}

TEST(ThemeRestart, ChoicesSurviveARestart) {
  // Declared outside the block because the first game is destroyed at its end. Only these two
  // texts reach the second game, as an app restart would keep only what was stored.
  std::optional<std::string> settings, saved;
  {
    GameBoot boot;
    ASSERT_TRUE(boot.BootToTable());
    boot.game()->StartGame();
    boot.harness.RunSeconds(2);
    UITheme* theme = boot.control()->uiTheme.Get();
    // Chosen by direct calls, without opening the screen: the subject here is what gets saved, not
    // the taps.
    theme->SelectCardFront(2);
    theme->SelectCardBack(7);
    theme->SelectBg(11);
    boot.harness.SetApplicationPaused(true);  // the deal in play is saved
    settings = boot.harness.prefs().GetString(DataSetting::SaveName);
    saved = boot.harness.prefs().GetString("DataGamePlayingSave");
  }
  // Both must hold a text before they are dereferenced below; a record that was not saved ends the
  // test here.
  ASSERT_TRUE(settings && saved);
  GameBoot boot;
  // The records go in before the boot, so that they are there when the game loads its settings and
  // its saved deal.
  boot.harness.prefs().SetString(DataSetting::SaveName, *settings);
  boot.harness.prefs().SetString("DataGamePlayingSave", *saved);
  ASSERT_TRUE(boot.BootToTable());
  boot.harness.RunSeconds(1);
  // StartGame is not called this time, so a game in play can only be the saved deal taken up
  // again.
  ASSERT_TRUE(boot.game()->isPlayingGame);
  // Index 11 is "Bg12"; in the same way front 2 is "CardFront_03" and back 7 is "CardBack08".
  EXPECT_EQ(boot.control()->bg->name(), "Bg12");
  for (UICard* card : boot.game()->GetRule()->allCards) {
    EXPECT_EQ(card->cardFront->name(), "CardFront_03");
    EXPECT_EQ(card->cardBack->name(), "CardBack08");
  }
}

// On screens wider than 9:16 the background grid spreads; at 9:16 and taller it keeps its spacing.
TEST(ThemeScreenSizes, BackgroundGridSpreadsOnWideScreens) {
  struct Case {
    int width, height;
    float spacingX;
  };
  // The base spacing is 10, and 9:16 is 0.5625. Past that shape the spacing is doubled and scaled
  // by how much wider the screen is: 1536x2048 is 0.75, so 2 * 1.333 * 10 = 26.67, and 2048x1536
  // gives about 47.41. The first case sits exactly on the limit and keeps 10.
  for (const Case c : {Case{720, 1280, 10}, Case{1080, 2340, 10}, Case{1536, 2048, 2 * (0.75f / 0.5625f) * 10},
                       Case{2048, 1536, 2 * (2048.0f / 1536 / 0.5625f) * 10}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameBoot::Options options;
    options.pixelWidth = c.width;
    options.pixelHeight = c.height;
    // The size goes in through the options, so each shape needs a game of its own; the resize test
    // below changes the size of a running one.
    GameBoot boot(options);
    ASSERT_TRUE(boot.BootToTable());
    EXPECT_NEAR(boot.control()->uiTheme->bgGridLayout->spacing().x, c.spacingX, 1e-3);
  }
}

// A desktop window resized (or made fullscreen) keeps the whole game in view at its new size:
// the match rule follows the shape, the background fills it, the views fit the safe area, and
// back at the phone's size everything stands where it stood.
TEST(WindowResize, TheGameRefitsToEveryShapeAndComesBackUnchanged) {
  GameBoot boot;
  ASSERT_TRUE(boot.BootToTable());
  engine::UiSystem& ui = boot.driver.ui();
  // The two square buttons must stay first, since the check for equal width and height covers just
  // the entries below 2.
  const char* const buttons[] = {"Canvas/UIGame/Bottom/Content/BtnShowTipGame", "Canvas/UIGame/Bottom/Content/BtnUndo",
                                 "Canvas/UIGame/BtnOption", "Canvas/UIGame/Table/PlaySlot7/Outline"};
  // Lays the UI out first, so that the bounds belong to the current size. The results follow the
  // order of buttons, and value() throws if an element has no bounds.
  auto rects = [&] {
    ui.UpdateLayout();
    std::vector<engine::PixelRect> found;
    for (const char* path : buttons) found.push_back(ui.PixelBoundsOf(boot.harness.Find(path)).value());
    return found;
  };
  // Taken before any resize, as the measure for the comparison at the end.
  const std::vector<engine::PixelRect> phone = rects();
  engine::Node* picture = boot.control()->bg->Find("Picture");
  struct Case {
    int width, height;
    float notch;
    bool matchWidth;
    engine::Vec2 pictureScale;
    float gridSpacing;
  };
  // The picture is stretched along one axis to fill the shape. At 2048x1536 x grows to 1.3333 /
  // 0.5625 = 2.37; at 1080x2340 the height is the long side, so y grows to 2.1667 / 1.7778 = 1.219
  // while x stays 1. Only that tall case matches the width and has a notch.
  for (const Case c : {Case{2048, 1536, 0, false, {2048.0f / 1536 / 0.5625f, 1}, 2 * 2048.0f / 1536 / 0.5625f * 10},
                       Case{1080, 2340, 100, true, {1, 2340.0f / 1080 / 1.7777778f}, 10},
                       Case{1536, 2048, 0, false, {0.75f / 0.5625f, 1}, 2 * 0.75f / 0.5625f * 10}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The notch is cut off at the low end of y: with 100 on a height of 2340 the area starts at
    // 100 and is 2240 high.
    const engine::PixelRect safe{0, c.notch, static_cast<float>(c.width), c.height - c.notch};
    ui.Resize(c.width, c.height, safe);
    // The game gets one frame to react to the new size before anything is measured.
    boot.harness.RunFrame();
    EXPECT_EQ(boot.control()->isMatchWidth, c.matchWidth);
    EXPECT_NEAR(picture->localScale().x, c.pictureScale.x, 1e-4);
    EXPECT_NEAR(picture->localScale().y, c.pictureScale.y, 1e-4);
    EXPECT_NEAR(boot.control()->uiTheme->bgGridLayout->spacing().x, c.gridSpacing, 1e-3);
    for (size_t i = 0; i < std::size(buttons); ++i) {
      const engine::PixelRect r = rects()[i];
      // Half a pixel of slack on each side allows for rounding in the layout.
      EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f && r.x + r.w <= safe.x + safe.w + 0.5f &&
                  r.y + r.h <= safe.y + safe.h + 0.5f)
          << buttons[i] << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
      // Never squashed: a design square stays square.
      if (i < 2) {
        EXPECT_NEAR(r.w, r.h, 1) << buttons[i];
      }
    }
  }
  // Has to be the size GameBoot starts with when given no options, with no notch, or the
  // rectangles could not equal those in phone.
  ui.Resize(720, 1280, {0, 0, 720, 1280});
  boot.harness.RunFrame();
  const std::vector<engine::PixelRect> back = rects();
  for (size_t i = 0; i < std::size(buttons); ++i) {
    EXPECT_FLOAT_EQ(back[i].x, phone[i].x) << buttons[i];
    EXPECT_FLOAT_EQ(back[i].y, phone[i].y) << buttons[i];
    EXPECT_FLOAT_EQ(back[i].w, phone[i].w) << buttons[i];
  }
  // 720x1280 is exactly 9:16, so neither axis is stretched and no scale from the earlier shapes
  // may remain.
  EXPECT_FLOAT_EQ(picture->localScale().x, 1);
  EXPECT_FLOAT_EQ(picture->localScale().y, 1);
}

}  // namespace
