/*
 * Boots the game to its table and checks how the player leaves it and returns. The first test goes
 * from a bottom button to the aquarium or theme screen and back, once by that screen's own button
 * and once by the back key. The second asks for the game menu several times and expects a single
 * instance. Each change of screen is awaited with a bounded RunUntil on the active flags, because
 * a tap alone does not complete it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/screens/UIControl.h"
#include "game/daily/UIDaily.h"
#include "game/screens/UIGame.h"
#include "game/aquarium/UISeavale.h"
#include "game/themes/UITheme.h"
#include "game/screens/UITipGame.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

TEST(PermanentScreens, TableButtonsJumpAndBackComesHome) {
  struct Case {
    const char* button;  // below UIGame/Bottom/Content
    const char* screen;
    const char* back;  // below the screen
  };
  for (const Case c :
       {Case{"BtnSeavale", "UISeavale", "NeedClose/Top/BtnBack"}, Case{"BtnTheme", "UITheme", "BtnBack"}}) {
    SCOPED_TRACE(c.screen);
    // A new boot for each case, so the second screen is not reached from whatever the first trip
    // left behind.
    GameBoot boot;
    // A player who has had the aquarium's first visit, which only its own steps end.
    boot.harness.prefs().SetString("DataGameFishSave", "{\"hadShowedGuide\":true}");
    ASSERT_TRUE(boot.BootToTable());
    boot.harness.RunSeconds(2);  // the first deal lands
    UIGame* game = boot.game();
    // The node must exist before its button is tapped: opening and closing only switch its active
    // flag, so one pointer serves both trips.
    engine::Node* screen = boot.harness.Find(std::string("Canvas/") + c.screen);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(boot.driver.Tap(std::string("Canvas/UIGame/Bottom/Content/") + c.button));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return screen->activeSelf(); }, 120));
    // The result is left unchecked here because the next line reports it; the trip back is still
    // tried if the table stays visible.
    boot.harness.RunUntil([&] { return !game->node()->activeSelf(); }, 120);
    EXPECT_FALSE(game->node()->activeSelf());
    boot.harness.RunSeconds(1);
    ASSERT_TRUE(boot.driver.Tap(std::string("Canvas/") + c.screen + "/" + c.back));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return game->node()->activeSelf(); }, 120));
    boot.harness.RunSeconds(1);
    EXPECT_FALSE(screen->activeSelf());
    // And once more with the back key, which the framework routes to the top view.
    ASSERT_TRUE(boot.driver.Tap(std::string("Canvas/UIGame/Bottom/Content/") + c.button));
    ASSERT_TRUE(boot.harness.RunUntil([&] { return screen->activeSelf(); }, 120));
    boot.harness.RunSeconds(1);
    boot.driver.Back();
    ASSERT_TRUE(boot.harness.RunUntil([&] { return game->node()->activeSelf(); }, 120));
    boot.harness.RunSeconds(1);
    EXPECT_FALSE(screen->activeSelf());
  }
}

TEST(PermanentScreens, GameMenuOpenerMakesOneMenu) {
  GameBoot boot;
  ASSERT_TRUE(boot.BootToTable());
  UIControl* control = boot.control();
  control->ShowTipGame(true);
  control->ShowTipGame(true);
  boot.harness.RunFrame();
  // Two calls fall before the frame and this one after it, with the other argument value; the
  // float canvas must still hold one child.
  control->ShowTipGame(false);
  ASSERT_NE(control->uiTipGame.Get(), nullptr);
  EXPECT_EQ(control->uiTipGame->node()->parent(), boot.scene.canvasFloat);
  EXPECT_EQ(boot.scene.canvasFloat->ChildCount(), 1u);
}

}  // namespace
