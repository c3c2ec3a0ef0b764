/*
 * Checks the life of a view from Show to Close: the order of callbacks and hooks, the timing of
 * entry and exit animations, the handover to linked screens and the result of overlapping calls.
 * One-shot callbacks are set on the view before the call and run as part of the show or close,
 * while the show hooks follow a frame later; both are read back from the journal or from counters.
 * Animation times are turned into frames of 1/60 s, and the checks stand on both sides of the
 * expected frame. Each case needs its own DialogScene, which also empties the journal.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/CurrentTopDialog.h"
#include "tests/game/screens_framework/DialogScene.h"

namespace {

using dialog_test::DialogScene;
using dialog_test::Journal;
using dialog_test::StepsOf;
using dialog_test::TestScreen;
using Steps = std::vector<std::string>;

// Adds a callback that writes "<view>.<name>@<frame>" to the journal.
Callback<> Noting(TestScreen* view, const std::string& name) {
  // The frame is stamped when the callback runs, not when it is made. The view is captured as a
  // plain pointer and must outlive the callback.
  return Callback<>([view, name] { view->Note(name); });
}

TEST(ScreenShow, CallbacksRunAtOnceAndHooksOneFrameLaterBeforeShowFirst) {
  DialogScene scene;
  TestScreen* screen = scene.AddScreen("UIScreen");
  screen->beforeShowCallback = Noting(screen, "beforeShowCallback");
  screen->afterShowCallback = Noting(screen, "afterShowCallback");
  // Read before Show, so an entry with this number was written inside the call itself and one with
  // the next number came from the following frame.
  const long shownAt = scene.Frame();
  screen->Show(false);
  EXPECT_TRUE(screen->IsShow());
  const std::string f0 = std::to_string(shownAt), f1 = std::to_string(shownAt + 1);
  EXPECT_EQ(StepsOf("UIScreen", true), (Steps{"beforeShowCallback@" + f0, "afterShowCallback@" + f0}));
  // Each callback is emptied once it has run, which is why the second show below records only the
  // hooks.
  EXPECT_FALSE(screen->beforeShowCallback);
  EXPECT_FALSE(screen->afterShowCallback);
  scene.harness.RunFrame();
  EXPECT_EQ(StepsOf("UIScreen", true),
            (Steps{"beforeShowCallback@" + f0, "afterShowCallback@" + f0, "BeforeShow@" + f1, "AfterShow@" + f1}));
  EXPECT_EQ(CurrentTopDialog::Instance()->mCurrentTopDialog.Get(), screen);

  // One-shot: a second show runs the hooks again but not the cleared callbacks.
  Journal().clear();
  screen->Show(false);
  scene.harness.RunFrame();
  EXPECT_EQ(StepsOf("UIScreen"), (Steps{"BeforeShow", "AfterShow"}));
}

// Entry animations play one after the other: the after-show step waits for their sum.
TEST(ScreenShow, EntryAnimationsPlayInTurnBeforeTheAfterShowStep) {
  struct Case {
    const char* name;
    std::vector<float> anims;
    int framesToAfterShow;  // from Show to the after-show callback
  };
  // Lengths add up and empty elements cost nothing: 0.3 + 0.2 + 0.5 = 1 s is 60 frames, 0.3 + 0.5
  // = 0.8 s is 48, and 0.5 s is 30. With nothing to play the step comes at once.
  for (const Case& c : {Case{"three", {0.3f, 0.2f, 0.5f}, 60}, Case{"empty in the middle", {0.3f, -1, 0.5f}, 48},
                        Case{"empty last", {0.5f, -1}, 30}, Case{"all empty", {-1, -1}, 0}, Case{"none", {}, 0}}) {
    SCOPED_TRACE(c.name);
    DialogScene scene;
    TestScreen* screen = scene.AddScreen("UIScreen", c.anims);
    int afterShowCallbacks = 0;
    screen->afterShowCallback = Callback<>([&] { ++afterShowCallbacks; });
    const long shownAt = scene.Frame();
    screen->Show(true);
    // The callback has already run inside Show here, and the frame count below would become -1.
    if (c.framesToAfterShow == 0) {
      EXPECT_EQ(afterShowCallbacks, 1);
      continue;
    }
    scene.harness.RunFrames(c.framesToAfterShow - 1);
    EXPECT_EQ(afterShowCallbacks, 0) << "not yet at frame " << scene.FramesSince(shownAt);
    // The BeforeShow hook does not wait for the animations; only the after-show step does.
    EXPECT_EQ(StepsOf("UIScreen"), Steps{"BeforeShow"});
    scene.harness.RunFrame();
    EXPECT_EQ(afterShowCallbacks, 1) << "at frame " << scene.FramesSince(shownAt);
    // The AfterShow hook comes one frame after its callback, just as without animations.
    scene.harness.RunFrame();
    EXPECT_EQ(StepsOf("UIScreen"), (Steps{"BeforeShow", "AfterShow"}));
  }
}

TEST(ScreenShow, OnlyOneEntryAnimationPlaysAtATime) {
  DialogScene scene;
  TestScreen* screen = scene.AddScreen("UIScreen", {0.3f, 0.2f, 0.5f});
  // Gives one digit per animation, in list order. It dereferences every element, so the list must
  // hold no empty ones.
  auto playing = [&] {
    std::string out;
    for (auto& anim : screen->anims) out += anim->IsPlaying() ? "1" : "0";
    return out;
  };
  screen->Show(true);
  EXPECT_EQ(playing(), "100");
  // 17 frames are 0.28 s, still inside the first animation of 0.3 s.
  scene.harness.RunFrames(17);
  EXPECT_EQ(playing(), "100");
  scene.harness.RunFrames(2);  // 0.3 s in: the second has taken over
  EXPECT_EQ(playing(), "010");
  // 31 frames in all, 0.52 s, is past 0.3 + 0.2 and so in the third. The 40 after that pass the
  // full second.
  scene.harness.RunFrames(12);
  EXPECT_EQ(playing(), "001");
  scene.harness.RunFrames(40);
  EXPECT_EQ(playing(), "000");
  // 40 is the end position AnimNodes gives each tween, so the last one did play to its end.
  EXPECT_EQ(screen->anims[2]->node()->localPosition().y, 40);
}

TEST(ScreenClose, ExitAnimationsRunBackwardsLastFirstThenTheCloseEnds) {
  DialogScene scene;
  TestScreen* screen = scene.AddScreen("UIScreen", {0.3f, 0.2f, 0.5f});
  screen->Show(false);
  for (auto& anim : screen->anims) anim->Complete();  // as if shown with its animations
  scene.harness.RunFrame();
  // Drops the show hooks so that the close is the only thing recorded.
  Journal().clear();
  int afterClose = 0;
  screen->afterCloseCallback = Callback<>([&] { ++afterClose; });
  screen->Close(true);
  EXPECT_TRUE(screen->anims[2]->IsPlaying());
  EXPECT_TRUE(screen->anims[2]->IsBackwards());
  EXPECT_FALSE(screen->anims[0]->IsPlaying());
  // The last animation, 0.5 s long, runs first; after 31 frames, 0.52 s, the middle one has taken
  // over.
  scene.harness.RunFrames(31);
  EXPECT_TRUE(screen->anims[1]->IsPlaying());
  // Brings the count to 59 frames. The lengths sum to 1 s, so the 60th frame ends the close.
  scene.harness.RunFrames(28);
  EXPECT_EQ(afterClose, 0) << "not yet one frame before the full second";
  EXPECT_TRUE(screen->IsShow());
  scene.harness.RunFrame();
  EXPECT_EQ(afterClose, 1);
  EXPECT_FALSE(screen->IsShow());
  EXPECT_EQ(StepsOf("UIScreen"), Steps{"AfterClose"});
  // Played backwards, the first tween ends at its starting position.
  EXPECT_EQ(screen->anims[0]->node()->localPosition().y, 0);
}

TEST(ScreenClose, HandsOverToTheSonOrElseTheParent) {
  struct Case {
    const char* name;
    bool son, parent;
    const char* shown;  // which screen is shown after the close
  };
  for (const Case& c : {Case{"son wins", true, true, "UISon"}, Case{"parent", false, true, "UIParent"},
                        Case{"neither", false, false, ""}}) {
    SCOPED_TRACE(c.name);
    DialogScene scene;
    TestScreen* screen = scene.AddScreen("UIScreen");
    TestScreen* son = scene.AddScreen("UISon");
    TestScreen* parent = scene.AddScreen("UIParent");
    screen->Show(false);
    // Assigned after Show, which would clear it, and directly, so that the son does not get this
    // screen as its parent.
    if (c.son) screen->sonDialog = son;
    if (c.parent) screen->parentDialog = parent;
    screen->Close(false);
    EXPECT_FALSE(screen->IsShow());
    // An empty name matches neither screen, so in the last case both must stay hidden.
    EXPECT_EQ(son->IsShow(), std::string(c.shown) == "UISon");
    EXPECT_EQ(parent->IsShow(), std::string(c.shown) == "UIParent");
  }
}

TEST(ScreenShow, ShowClearsTheSonAndTheStackedPopups) {
  DialogScene scene;
  TestScreen* screen = scene.AddScreen("UIScreen");
  TestScreen* other = scene.AddScreen("UIOther");
  // Links both ways: the son here and the parent on the other screen. Show later clears only this
  // side.
  screen->SetSonDialog(other);
  EXPECT_EQ(other->parentDialog.Get(), screen);
  // The same screen is also put in the pop-up list, only to give Show an entry to clear.
  screen->floatSonDialog.emplace_back(other);
  screen->Show(false);
  EXPECT_EQ(screen->sonDialog, nullptr);
  EXPECT_TRUE(screen->GetFloatSonDialog().empty());
  EXPECT_EQ(other->parentDialog.Get(), screen) << "the son keeps its way back";
}

TEST(ScreenClose, ASecondCloseWhileTheFirstRunsIsIgnored) {
  DialogScene scene;
  TestScreen* screen = scene.AddScreen("UIScreen", {0.5f});
  TestScreen* parent = scene.AddScreen("UIParent");
  screen->parentDialog = parent;
  screen->Show(false);
  int afterClose = 0;
  screen->afterCloseCallback = Callback<>([&] { ++afterClose; });
  screen->Close(true);
  // Must not start a second close: the hook and the callback are each counted once below.
  screen->Close(true);
  scene.harness.RunSeconds(1);
  // The close began in the same frame as the show, yet both show hooks are still recorded, because
  // Show(false) had finished before it.
  EXPECT_EQ(StepsOf("UIScreen"), (Steps{"BeforeShow", "AfterShow", "AfterClose"}));
  EXPECT_EQ(afterClose, 1);
  // Shown again, it closes again.
  screen->Show(false);
  screen->Close(false);
  // The guard against a second close has to end with the first, or this call would be ignored too.
  EXPECT_FALSE(screen->IsShow());
}

TEST(ScreenAdaptive, AnchorsFollowTheSafeAreaOnlyTheFirstTime) {
  DialogScene scene;
  scene.driver.ui().Configure(1000, 2000);
  scene.driver.ui().SetSafeArea({100, 200, 800, 1500});  // top-left origin: 300 px left below
  TestScreen* screen = scene.AddScreen("UIScreen");
  screen->Show(false);
  auto* rect = engine::RectTransform::Of(screen->node());
  EXPECT_TRUE(screen->isAdaptive);
  // The area's y counts from the top while anchors count from the bottom. Left is 100/1000 = 0.1
  // and right (100 + 800)/1000 = 0.9; bottom is 300/2000 = 0.15 and top (2000 - 200)/2000 = 0.9.
  EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.15f);
  EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.9f);
  EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9f);
  // Following this full area would move the left anchor to 0. It stays at 0.1 because the screen
  // was already adapted on its first show.
  scene.driver.ui().SetSafeArea({0, 0, 1000, 2000});
  screen->Close(false);
  screen->Show(false);
  EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.1f);

  // Pop-ups keep the anchors of their template.
  dialog_test::TestPopup* popup = scene.OpenPopup();
  auto* popupRect = engine::RectTransform::Of(popup->node());
  EXPECT_FALSE(popup->isAdaptive);
  EXPECT_EQ(popupRect->anchorMin().x, 0);
  EXPECT_EQ(popupRect->anchorMax().y, 1);
}

TEST(ViewHelpers, ButtonsGetActionsOnlyWhenTheyExist) {
  DialogScene scene;
  engine::Node* node = scene.canvas->AddChild("Btn");
  auto* button = node->AddComponent<engine::Button>();
  int clicks = 0;
  QBView::SetBtnOnClick(button, [&] { ++clicks; });
  // A missing button is accepted and the action dropped, so the count below comes from the first
  // call alone.
  QBView::SetBtnOnClick(nullptr, [&] { ++clicks; });
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);

  TestScreen* screen = scene.AddScreen("UIScreen");
  screen->Show(false);
  screen->InitWidgets();
  EXPECT_FALSE(screen->GetDialogActiveSelf());
}

}  // namespace

namespace {

using dialog_test::DialogScene;
using dialog_test::StepsOf;
using dialog_test::TestScreen;

// A show and a close that overlap: the later one wins and the earlier one's steps never run.
TEST(ScreenSequence, TheLaterOfAnOverlappingShowAndCloseWins) {
  {
    SCOPED_TRACE("shown again while the exit animation plays");
    DialogScene scene;
    TestScreen* screen = scene.AddScreen("UIScreen", {0.5f});
    screen->Show(false);
    int afterClose = 0;
    screen->afterCloseCallback = Callback<>([&] { ++afterClose; });
    screen->Close(true);
    // 10 frames are about 0.17 s of the 0.5 s exit, so the close is still under way when Show
    // arrives.
    scene.harness.RunFrames(10);
    screen->Show(false);
    // Runs well past the time at which the first close would have ended, to show that it does not
    // finish late.
    scene.harness.RunSeconds(1);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(afterClose, 0);
    EXPECT_FALSE(screen->IsClosing());
    screen->Close(false);  // and it can still close
    // The callback was not used up by the abandoned close; it waited for this one.
    EXPECT_EQ(afterClose, 1);
  }
  {
    SCOPED_TRACE("closed while the entry animation plays");
    DialogScene scene;
    TestScreen* screen = scene.AddScreen("UIScreen", {0.5f});
    int afterShow = 0;
    screen->afterShowCallback = Callback<>([&] { ++afterShow; });
    screen->Show(true);
    scene.harness.RunFrames(10);
    screen->Close(true);
    scene.harness.RunSeconds(1);
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(afterShow, 0);
    // BeforeShow ran on the first of the 10 frames. The close then cut the entry animation short,
    // so the after-show step is dropped and not merely delayed.
    EXPECT_EQ(StepsOf("UIScreen"), (std::vector<std::string>{"BeforeShow", "AfterClose"}));
  }
}

}  // namespace
