/*
 * Builds dialogs in a small scene and checks how pop-ups stack, close and share the back key.
 * Showing a pop-up links it to the dialog CurrentTopDialog holds at that moment and makes it the
 * new top. Closing it undoes the link and gives the top back at once, while the object itself goes
 * in a later frame, so tests hold an engine::Ref and run a frame before expecting null. The
 * back-key tests rest on two separate orders: creation decides whose step runs first, showing
 * decides who is stacked on whom.
 */
#include <gtest/gtest.h>

#include "game/player/DataSetting.h"
#include "game/framework/CurrentTopDialog.h"
#include "game/framework/UIButton.h"
#include "tests/game/screens_framework/DialogScene.h"

namespace {

using dialog_test::DeafPopup;
using dialog_test::DialogScene;
using dialog_test::Journal;
using dialog_test::StepsOf;
using dialog_test::TestFrameworkPopup;
using dialog_test::TestPopup;
using dialog_test::TestScreen;
using engine::LogChannel;
using Steps = std::vector<std::string>;

// Reads null again once the dialog it held has been destroyed, so a test may compare it with
// nullptr after a frame has run.
QBView* Top() { return CurrentTopDialog::Instance()->mCurrentTopDialog.Get(); }

TEST(DialogCreate, BuildsTheTemplateNamedAfterTheClassAtTheOrigin) {
  DialogScene scene;
  engine::Node* holder = scene.canvas->AddChild("Holder");
  // With the holder at scale 2, a template that kept its world size would get a local scale of
  // 0.5. The check for 1 below shows that the local values are set and the parent's scale is
  // inherited.
  holder->SetLocalScale({2, 2, 1});
  TestPopup* popup = UIDialog::Create<TestPopup>(holder);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->node()->parent(), holder);
  EXPECT_EQ(popup->node()->name(), "TestPopup");
  EXPECT_EQ(popup->node()->localPosition().x, 0);
  EXPECT_EQ(popup->node()->localScale().x, 1);

  // A name picks another template for the same class.
  DeafPopup* deaf = UIDialog::Create<DeafPopup>(scene.canvas, "DeafPopup");
  EXPECT_NE(deaf, nullptr);
  TestFrameworkPopup* framework = QBFloatDialog::Create<TestFrameworkPopup>(scene.canvas);
  EXPECT_NE(framework, nullptr);
}

// Two different failures end in the same null: no template of that name, and a template that loads
// but carries no view of the requested class. The error text tells them apart.
TEST(DialogCreate, MissingTemplateOrViewGivesNullWithAnError) {
  DialogScene scene;
  EXPECT_EQ(UIDialog::Create<TestPopup>(scene.canvas, "NoSuchDialog"), nullptr);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "Prefabs/NoSuchDialog"));
  EXPECT_EQ(UIDialog::Create<TestPopup>(scene.canvas, "NoView"), nullptr);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "Prefabs/NoView has no TestPopup"));
  EXPECT_EQ(QBFloatDialog::Create<TestFrameworkPopup>(scene.canvas, "NoView"), nullptr);
  // Destruction is deferred, so the rejected object can still be found under the canvas until a
  // frame has run.
  scene.harness.RunFrame();
  EXPECT_EQ(scene.canvas->Find("NoView"), nullptr) << "the half-made view is destroyed";
}

TEST(PopupStack, PopupsStackOnTheTopAndGiveItBackWhenTheyClose) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  // The first pop-up finds the game screen on top, which is what the log line checked next
  // reports. The second finds the first, giving the chain game, first, second.
  TestPopup* first = scene.OpenPopup("First", false);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "CurrentTopDialog.Instance.mCurrentTopDialog = UIGame"));
  TestPopup* second = scene.OpenPopup("Second", false);
  EXPECT_EQ(Top(), second);
  EXPECT_EQ(first->floatParentDialog.Get(), game);
  EXPECT_EQ(second->floatParentDialog.Get(), first);
  ASSERT_EQ(game->floatSonDialog.size(), 1u);
  EXPECT_EQ(game->floatSonDialog[0].Get(), first);
  ASSERT_EQ(first->floatSonDialog.size(), 1u);

  // The Ref is taken before the close because the raw pointer must not be used once the frame
  // below has destroyed the pop-up.
  engine::Ref<TestPopup> closed(second);
  second->Close(false);
  // Stack and top are already updated when Close returns; no frame is needed for that part, unlike
  // the destruction checked after RunFrame.
  EXPECT_EQ(Top(), first);
  EXPECT_TRUE(first->floatSonDialog.empty());
  scene.harness.RunFrame();
  EXPECT_EQ(closed, nullptr) << "a closed pop-up is destroyed";
  EXPECT_TRUE(closed.IsDestroyed());

  first->Close(false);
  EXPECT_EQ(Top(), game);
  EXPECT_TRUE(game->floatSonDialog.empty());
  EXPECT_TRUE(game->IsShow()) << "a pop-up's close does not hide what is under it";
}

TEST(PopupStack, APopupIsDrawnAboveItsSiblings) {
  DialogScene scene;
  TestPopup* popup = UIDialog::Create<TestPopup>(scene.canvas);
  scene.AddScreen("UIAfter");
  // Guards the test itself: the screen added later must be the last sibling first, or the final
  // check would pass even if Show did not reorder anything.
  ASSERT_NE(scene.canvas->children().back().get(), popup->node());
  popup->Show(false);
  EXPECT_EQ(scene.canvas->children().back().get(), popup->node());
}

TEST(PopupStack, ADialogOpenedFromAfterCloseStacksOnTheParent) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  TestPopup* options = scene.OpenPopup("UITipOption", false);
  TestPopup* language = nullptr;
  // The callback runs inside Close(false), so language is set before Close returns. By then the
  // closing pop-up must have left the stack and handed the top back to the game screen; otherwise
  // the new pop-up would take a dying dialog as its parent.
  options->afterCloseCallback = Callback<>([&] { language = scene.OpenPopup("UITipLanguage", false); });
  options->Close(false);
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->floatParentDialog.Get(), game);
  ASSERT_EQ(game->floatSonDialog.size(), 1u);
  EXPECT_EQ(game->floatSonDialog[0].Get(), language);
  EXPECT_EQ(Top(), language);
}

TEST(PopupStack, WithNothingOnTopAPopupHasNoParentAndLeavesTheTopOnClose) {
  DialogScene scene;
  TestPopup* popup = scene.OpenPopup("Lonely", false);
  EXPECT_EQ(popup->floatParentDialog, nullptr);
  EXPECT_FALSE(scene.harness.log().Contains(LogChannel::Info, "CurrentTopDialog.Instance.mCurrentTopDialog"));
  int afterClose = 0;
  popup->afterCloseCallback = Callback<>([&] { ++afterClose; });
  popup->Close(false);
  EXPECT_EQ(afterClose, 1);
  // With no parent there is no dialog to hand the top to, so the entry stays on the closed pop-up
  // and turns null by itself when the object is destroyed in the next frame.
  EXPECT_EQ(Top(), popup) << "until it is gone";
  scene.harness.RunFrame();
  EXPECT_EQ(Top(), nullptr);
}

TEST(PopupStack, SigningOutADialogThatIsNotStackedChangesNothing) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  TestPopup* popup = scene.OpenPopup("Stacked", false);
  // Created but not shown, so it has no place in any stack. Signing it out, or signing out null,
  // must not remove the pop-up that is really there.
  TestPopup* stranger = UIDialog::Create<TestPopup>(scene.canvas);
  game->SignOutFloatSonDialog(stranger);
  game->SignOutFloatSonDialog(nullptr);
  ASSERT_EQ(game->floatSonDialog.size(), 1u);
  EXPECT_EQ(game->floatSonDialog[0].Get(), popup);
}

TEST(PopupStack, CloseButtonsCloseWithAnimationAndClick) {
  // The scene is given 0.25 s animations, so a close takes time and the state between the tap and
  // the destruction can be observed.
  DialogScene scene({0.25f});
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  TestPopup* popup = scene.OpenPopup("UITipTest");
  // Waits out the entry animation, so that the tap below meets a pop-up at rest.
  scene.harness.RunSeconds(0.5f);
  engine::Ref<TestPopup> ref(popup);
  ASSERT_TRUE(scene.driver.Tap("Canvas/UITipTest/Frame/BtnClose"));
  EXPECT_EQ(scene.sound.PlayedNames(), Steps{"se_btnclick"});
  EXPECT_TRUE(ref) << "the exit animation is still playing";
  // While the exit plays, the pop-up still exists but already counts as closing. It is gone after
  // a further 0.25 s, and the game screen is the top again.
  EXPECT_TRUE(popup->IsClosing());
  scene.harness.RunSeconds(0.25f);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(Top(), game);
}

TEST(UIButtonClick, PlaysTheClickSoundOnlyWhenItClicks) {
  DialogScene scene;
  engine::Node* node = engine::ui::Image("Btn").Size(100, 100).Add<UIButton>().Build(scene.canvas);
  auto* button = node->GetComponent<UIButton>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  ASSERT_TRUE(scene.driver.Tap("Canvas/Btn"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene.sound.PlayedNames(), Steps{"se_btnclick"});
  // Empties the record, so the check after the next tap sees only what that tap played and not the
  // sound of the first click.
  scene.sound.ClearPlayed();
  button->SetInteractable(false);
  scene.driver.Tap("Canvas/Btn");
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(scene.sound.PlayedNames().empty());
  // The sound switch is respected.
  button->SetInteractable(true);
  DataSetting::Instance()->SetGameSound(false);
  scene.driver.Tap("Canvas/Btn");
  // The click still counts with the sound off: 1 from the first tap, none while not interactable,
  // 1 now. Only the sound depends on the setting.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(scene.sound.PlayedNames().empty());
}

TEST(FrameworkPopup, StacksWithoutAnimationsAndClosesAtOnce) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  auto* quit = QBFloatDialog::Create<TestFrameworkPopup>(scene.canvas);
  int afterShow = 0;
  quit->afterShowCallback = Callback<>([&] { ++afterShow; });
  // An animation is asked for here and in Close(true) below, yet the after-show callback has run
  // by the time Show returns. Stacking follows the same rules as for the other pop-ups.
  quit->Show(true);
  EXPECT_EQ(afterShow, 1);
  EXPECT_EQ(quit->floatParentDialog.Get(), game);
  EXPECT_EQ(Top(), quit);
  engine::Ref<TestFrameworkPopup> ref(quit);
  quit->Close(true);
  EXPECT_EQ(Top(), game);
  EXPECT_TRUE(game->floatSonDialog.empty());
  scene.harness.RunFrame();
  EXPECT_EQ(ref, nullptr);
}

// The back key reaches every active view in the same frame; only the view with nothing
// stacked on it reacts.
TEST(BackKey, ClosesOnlyThePopupOnTopThenReachesTheScreen) {
  // Runs the same three presses without animation (-1) and with 0.25 s animations, because a
  // pop-up that lingers while it closes could let a press through to the view below it.
  for (float anim : {-1.0f, 0.25f}) {
    SCOPED_TRACE(anim < 0 ? "pop-up without animation" : "animated pop-up");
    DialogScene scene({anim});
    TestScreen* game = scene.AddScreen("UIGame");
    game->overrideBackKey = true;  // the game screen's quit prompt
    game->Show(false);
    engine::Ref<TestPopup> options(scene.OpenPopup("UITipOption"));
    engine::Ref<TestPopup> language(scene.OpenPopup("UITipLanguage"));
    // Half a second covers the 0.25 s animation, here and after the presses, so each press meets a
    // settled stack.
    scene.harness.RunSeconds(0.5f);

    scene.driver.Back();
    scene.harness.RunSeconds(0.5f);
    EXPECT_EQ(language, nullptr);
    EXPECT_TRUE(options);
    EXPECT_EQ(game->backKeys, 0);

    scene.driver.Back();
    scene.harness.RunSeconds(0.5f);
    EXPECT_EQ(options, nullptr);
    EXPECT_EQ(game->backKeys, 0);

    scene.driver.Back();
    EXPECT_EQ(game->backKeys, 1);
    // The press must be used up by the frame that handled it; if it stayed set, the count would
    // grow during these three frames.
    scene.harness.RunFrames(3);
    EXPECT_EQ(game->backKeys, 1) << "one reaction per press";
  }
}

TEST(BackKey, TheBaseClosesAScreenAndIgnoresItWhilePopupsAreStacked) {
  DialogScene scene;
  // The override flag is left unset here, so the base behaviour answers the key, and that closes
  // the screen.
  TestScreen* screen = scene.AddScreen("UISeavale");
  screen->Show(false);
  DeafPopup* deaf = UIDialog::Create<DeafPopup>(scene.canvas);
  deaf->Show(false);
  scene.driver.Back();
  EXPECT_TRUE(deaf->IsShow()) << "its per-frame step is empty";
  EXPECT_TRUE(screen->IsShow()) << "a pop-up is stacked on it";
  // Closing the pop-up empties the screen's stack. The second press is then the first one the
  // screen may act on, and it hides the screen.
  deaf->Close(false);
  scene.driver.Back();
  EXPECT_FALSE(screen->IsShow());
}

TEST(BackKey, HiddenViewsIgnoreIt) {
  DialogScene scene;
  TestScreen* shown = scene.AddScreen("UIShown");
  TestScreen* hidden = scene.AddScreen("UIHidden");
  hidden->overrideBackKey = true;
  // Shown and then closed, so the view has been through a full cycle and is hidden by Close, not
  // merely never opened.
  hidden->Show(false);
  hidden->Close(false);
  shown->overrideBackKey = true;
  shown->Show(false);
  scene.driver.Back();
  EXPECT_EQ(shown->backKeys, 1);
  EXPECT_EQ(hidden->backKeys, 0);
}

TEST(BackKey, DoCloseActsAsTheBackKey) {
  DialogScene scene;
  TestScreen* game = scene.AddScreen("UIGame");
  game->Show(false);
  TestPopup* popup = scene.OpenPopup("UITipTest", false);
  // DoClose keeps to the same rule as the key: the game screen has a pop-up stacked on it and
  // stays shown, while the pop-up, with nothing on it, closes.
  game->DoClose();
  EXPECT_TRUE(game->IsShow());
  popup->DoClose();
  EXPECT_EQ(Top(), game);
}

}  // namespace

namespace {

// The pop-up's step runs before its parent's here (it was made first), so it has closed and
// left the parent's stack when the parent's step sees the same press.
TEST(BackKey, ThePressIsAnsweredOnceWhateverOrderTheViewsStepIn) {
  DialogScene scene({-1});
  // Creation comes first to give the pop-up the earlier step, but it is shown after the game
  // screen, so the game screen still becomes its parent.
  TestPopup* popup = UIDialog::Create<TestPopup>(scene.canvas);
  TestScreen* game = scene.AddScreen("UIGame");
  game->overrideBackKey = true;
  game->Show(false);
  popup->Show(false);
  ASSERT_EQ(popup->floatParentDialog.Get(), game);
  scene.driver.Back();
  EXPECT_TRUE(game->floatSonDialog.empty());
  // The game screen's stack is already empty when its step runs, so an empty stack alone is not
  // enough reason to react: the press has been answered by the pop-up.
  EXPECT_EQ(game->backKeys, 0);
  scene.driver.Back();
  EXPECT_EQ(game->backKeys, 1);
}

}  // namespace

namespace {

// A press reported between frames and one from the input phase both reach the views once,
// in the frame that follows the press.
TEST(BackKey, APressBetweenFramesOrFromTheInputPhaseIsSeenOnce) {
  for (bool fromInput : {false, true}) {
    SCOPED_TRACE(fromInput ? "escape key through the input router" : "platform back key between frames");
    DialogScene scene;
    TestScreen* game = scene.AddScreen("UIGame");
    game->overrideBackKey = true;
    game->Show(false);
    if (fromInput) {
      scene.driver.ui().input().Push(engine::InputEvent::KeyPress(engine::Key::Escape));
    } else {
      scene.harness.PressBack();
    }
    // Neither source reaches the views directly; the count stays 0 until a frame runs, then
    // becomes 1 and stays there.
    EXPECT_EQ(game->backKeys, 0);
    scene.harness.RunFrame();
    EXPECT_EQ(game->backKeys, 1);
    scene.harness.RunFrames(2);
    EXPECT_EQ(game->backKeys, 1);
  }
}

}  // namespace

namespace {

// The aquarium screen woke before the game screen, so the game screen's step comes after it
// in the frame: the game screen, shown again by the aquarium's close, must not take the same
// press as its own.
TEST(BackKey, AScreenBroughtBackByThePressDoesNotAnswerItToo) {
  DialogScene scene;
  TestScreen* seavale = scene.AddScreen("UISeavale");
  TestScreen* game = scene.AddScreen("UIGame");
  seavale->Show(false);  // every screen is shown once at start-up so that it builds itself
  seavale->Close(false);
  game->overrideBackKey = true;
  game->Show(false);
  scene.harness.RunFrame();
  game->JumpTo(seavale);
  // Makes the aquarium screen the game screen's son, so closing it brings the game screen back, as
  // the checks after the press confirm.
  game->SetSonDialog(seavale);
  scene.harness.RunFrame();
  scene.driver.Back();
  EXPECT_FALSE(seavale->IsShow());
  EXPECT_TRUE(game->IsShow());
  // The game screen is visible again within the frame of the press, but the press belongs to the
  // screen that closed. Only the next one counts for the game screen.
  EXPECT_EQ(game->backKeys, 0);
  scene.driver.Back();
  EXPECT_EQ(game->backKeys, 1);
}

}  // namespace
