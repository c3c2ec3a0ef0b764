/*
 * Follows jumps from one view to another and checks which view is shown, which is on top and which
 * callbacks run at each stage. A screen plays its exit animations before the target appears; a
 * pop-up first closes itself and its brothers, then lets its parent screen jump. Timing is checked
 * to the frame: the runs stop one frame short of the expected end, then take the last step.
 * Pop-ups are held by Ref, since a jump destroys them.
 */
#include <gtest/gtest.h>

#include "game/framework/CurrentTopDialog.h"
#include "tests/game/screens_framework/DialogScene.h"

namespace {

using dialog_test::DialogScene;
using dialog_test::Journal;
using dialog_test::StepsOf;
using dialog_test::TestPopup;
using dialog_test::TestScreen;
using Steps = std::vector<std::string>;

// May be null; the pointer is good only for comparing, as the view can be destroyed by a later
// frame.
QBView* Top() { return CurrentTopDialog::Instance()->mCurrentTopDialog.Get(); }

TEST(ScreenJump, TheTargetShowsWhenTheExitAnimationsEnd) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame", {0.2f, 0.3f});
  TestScreen* seavale = scene.AddScreen("UISeavale");
  game->Show(false);
  scene.harness.RunFrame();
  int afterJump = 0, afterClose = 0;
  game->afterJumpToCallback = Callback<>([&] { ++afterJump; });
  game->afterCloseCallback = Callback<>([&] { ++afterClose; });
  game->JumpTo(seavale);
  // Set after Show, which clears the son. The link also gives the target its parent, which is what
  // brings this screen back when the target closes.
  game->SetSonDialog(seavale);
  // The exit lasts 0.2 + 0.3 = 0.5 s, or 30 frames, so the target is still hidden after 29.
  scene.harness.RunFrames(29);
  EXPECT_FALSE(seavale->IsShow()) << "not yet one frame before 0.5 s";
  EXPECT_EQ(Top(), game) << "the top waits for the target";
  scene.harness.RunFrame();
  EXPECT_TRUE(seavale->IsShow());
  EXPECT_FALSE(game->IsShow());
  EXPECT_EQ(Top(), seavale);
  EXPECT_EQ(afterJump, 1);
  EXPECT_EQ(afterClose, 0) << "a close-to-jump is not an ordinary close";
  EXPECT_FALSE(game->JumpToCallback);
  EXPECT_EQ(StepsOf("UIGame").back(), "AfterClose");

  // Closing the target brings the screen that linked it back.
  scene.harness.RunFrame();
  // This screen has no animations, so even an animated close ends within the call and needs no
  // frame before the checks.
  seavale->Close(true);
  EXPECT_TRUE(game->IsShow());
  EXPECT_FALSE(seavale->IsShow());
  EXPECT_EQ(Top(), game);
  EXPECT_EQ(afterClose, 0) << "the game screen's callback waits for its own close";
}

TEST(ScreenJump, WithoutALinkTheTargetsCloseDoesNotComeBack) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  TestScreen* theme = scene.AddScreen("UITheme");
  game->Show(false);
  game->JumpTo(theme);
  EXPECT_TRUE(theme->IsShow()) << "nothing to play: the jump completes at once";
  // Nothing set a parent on the target, so its close has no screen to return to.
  theme->Close(false);
  EXPECT_FALSE(game->IsShow());
}

// Two pop-ups stacked on the game screen: jumping from one closes the other at once, this one
// with its animation, then the game screen with its own, and only then shows the target.
TEST(PopupJump, ClosesTheBrothersThenTheParentJumps) {
  DialogScene scene({0.25f});
  TestScreen* game = scene.AddScreen("UIGame", {0.5f});
  TestScreen* daily = scene.AddScreen("UIDaily");
  game->Show(false);
  for (auto& anim : game->anims) anim->Complete();
  engine::Ref<TestPopup> jumper(scene.OpenPopup("UITipJumper"));
  // Opening the first pop-up made it the top. Without this reset the second would stack on that
  // pop-up, and the game screen would hold one entry, not two.
  CurrentTopDialog::Instance()->mCurrentTopDialog = game;  // the second stacks on the game screen too
  engine::Ref<TestPopup> brother(scene.OpenPopup("UITipBrother"));
  ASSERT_EQ(game->floatSonDialog.size(), 2u);
  // Long enough for both 0.25 s entry animations to finish before the jump.
  scene.harness.RunSeconds(0.5f);
  int afterJump = 0;
  jumper->afterJumpToCallback = Callback<>([&] { ++afterJump; });

  jumper->JumpTo(daily);
  EXPECT_EQ(game->floatSonDialog.size(), 1u) << "the brother left at once";
  scene.harness.RunFrame();
  EXPECT_EQ(brother, nullptr);
  ASSERT_TRUE(jumper);
  EXPECT_TRUE(jumper->anims[0]->IsBackwards());

  // With the frame above this makes 15 frames, 0.25 s. The game screen's own 30 frames start only
  // now, so the target appears 45 frames after the jump.
  scene.harness.RunFrames(14);  // 0.25 s: the jumper is done, the game screen starts closing
  EXPECT_EQ(jumper, nullptr);
  EXPECT_EQ(afterJump, 1);
  EXPECT_TRUE(game->floatSonDialog.empty());
  EXPECT_TRUE(game->IsShow());
  EXPECT_FALSE(daily->IsShow());
  // The journal holds plain strings, so the steps can be read after the pop-up is gone.
  EXPECT_EQ(StepsOf("UITipBrother"), (Steps{"BeforeShow", "AfterShow", "AfterClose"}));

  scene.harness.RunFrames(29);
  EXPECT_FALSE(daily->IsShow()) << "not yet one frame before the game screen's 0.5 s";
  scene.harness.RunFrame();
  EXPECT_TRUE(daily->IsShow());
  EXPECT_FALSE(game->IsShow());
  EXPECT_EQ(Top(), daily);
}

TEST(PopupJump, APopupWithoutParentIgnoresIt) {
  DialogScene scene;
  TestScreen* daily = scene.AddScreen("UIDaily");
  // No screen has been shown, so there is nothing for the pop-up to stack on and it gets no
  // parent.
  TestPopup* popup = scene.OpenPopup("UITipLonely", false);
  popup->JumpTo(daily);
  scene.harness.RunSeconds(1);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FALSE(daily->IsShow());
  EXPECT_FALSE(popup->IsClosing());
}

TEST(PopupJump, TheTopIsUnchangedUntilTheTargetShows) {
  DialogScene scene({0.25f});
  TestScreen* game = scene.AddScreen("UIGame");
  TestScreen* daily = scene.AddScreen("UIDaily");
  game->Show(false);
  TestPopup* popup = scene.OpenPopup("UITipJumper", false);
  popup->JumpTo(daily);
  EXPECT_EQ(Top(), popup);
  // The game screen has no exit animation, so the pop-up's 0.25 s is the whole wait.
  scene.harness.RunSeconds(0.25f);
  EXPECT_EQ(Top(), daily);
}

}  // namespace

namespace {

// A framework pop-up's jump shows the target at once and ends the pop-up like its close does.
TEST(FrameworkPopupJump, ShowsTheTargetAndDestroysThePopup) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  TestScreen* store = scene.AddScreen("UIStore");
  game->Show(false);
  engine::Ref<dialog_test::TestFrameworkPopup> popup(
      QBFloatDialog::Create<dialog_test::TestFrameworkPopup>(scene.canvas));
  popup->Show(false);
  int afterClose = 0;
  popup->afterCloseCallback = Callback<>([&] { ++afterClose; });
  popup->JumpTo(store);
  EXPECT_TRUE(store->IsShow());
  EXPECT_TRUE(game->floatSonDialog.empty());
  // The jump skips the after-close callback although the pop-up ends; the object itself goes by
  // the next frame.
  EXPECT_EQ(afterClose, 0);
  scene.harness.RunFrame();
  EXPECT_EQ(popup, nullptr);
  EXPECT_EQ(Top(), store);
}

}  // namespace
