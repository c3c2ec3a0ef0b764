// The win on the real game scene: the hand-off 2.8 s after the winning card, the win dialog's
// count-ups, fish progress bar and buttons, and what follows its close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ads/AdConfig.h"
#include "game/screens/AdLayerLinks.h"
#include "game/ads/RateController.h"
#include "game/screens/UIControlHooks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIIncText.h"
#include "game/screens/UITipWin.h"
#include "tests/game/winflow/WonTable.h"

namespace {

using engine::LogChannel;
using engine::testing::Harness;
using winflow_test::WonTable;

int FrameCount(WonTable& table) { return table.boot->harness.time().frameCount; }

// Frames from now until `seconds` after a reference frame.
int FramesUntil(WonTable& table, int referenceFrame, float seconds) {
  // Works at 60 frames a second and returns what is left from the current frame: 2.8 s is 168
  // frames, so 10 frames after the reference it gives 158. Rounding keeps a float product just
  // under a whole number from losing a frame. The result is negative once the moment has passed.
  return referenceFrame + static_cast<int>(std::lround(seconds * 60)) - FrameCount(table);
}

// Levels are one-based while the list is zero-based, so an active picture in slot 1 is reported as
// level 2.
std::vector<int> ActiveFish(const UITipWin& dialog) {
  std::vector<int> levels;
  for (size_t i = 0; i < dialog.mFishs.size(); ++i)
    if (dialog.mFishs[i] && dialog.mFishs[i]->activeSelf()) levels.push_back(static_cast<int>(i) + 1);
  return levels;
}

TEST(WinFlow, WinningCardOpensTheDialogAfterTheCelebrationWithTheDealsFigures) {
  WonTable table({.winsBefore = 0, .moves = 40, .seconds = 95, .score = 700});
  UIGame* game = table.boot->game();
  ASSERT_TRUE(table.Win());
  const int winFrame = FrameCount(table);
  // 700 + 10 points for the king x 20, then 3000 - 10 x 41 moves and 3000 - 10 x 95 seconds.
  const int score = 700 + 200 + (3000 - 410) + (3000 - 950);
  // The sum is 700 + 200 + 2590 + 2050 = 5540. It is checked on the table first, so a scoring
  // error stops the test here instead of showing up as a wrong figure in the dialog.
  ASSERT_EQ(game->scoreNum, score);
  // The table's hand-off delay; the frame the winning card lands in is the table's business.
  table.boot->harness.RunFrames(FramesUntil(table, winFrame, 2.8f) - 2);
  // 2.8 s is 168 frames. At 166 the dialog must be absent and at 168 present, which leaves the
  // hand-off two frames to land in.
  EXPECT_EQ(table.Dialog(), nullptr) << "still celebrating";
  table.boot->harness.RunFrames(2);
  UITipWin* dialog = table.Dialog();
  ASSERT_NE(dialog, nullptr) << "the dialog opens 2.8 s after the win";
  EXPECT_FALSE(game->mMask->activeSelf());

  table.boot->harness.RunFrame();  // before-show
  EXPECT_EQ(dialog->textCoin->text(), "10") << "a new profile's coins, with this win's 10";
  EXPECT_EQ(dialog->textPoneBtn->text(), "New Game");
  // Before-show only stores the targets; the score on screen still reads 0 because its count-up
  // hasn't started.
  EXPECT_EQ(dialog->textScore->targetValue, score);
  EXPECT_EQ(dialog->textMoves->targetValue, 41);
  EXPECT_EQ(dialog->textTime->targetValue, 95);
  EXPECT_EQ(dialog->textTime->textType, UIIncText::Types::time);
  EXPECT_EQ(dialog->textScore->text(), "0");
  EXPECT_FALSE(dialog->textPar->node()->activeSelf()) << "par is for daily deals";
  const std::vector<std::string> played = table.boot->sound.PlayedNames();
  EXPECT_NE(std::find(played.begin(), played.end(), "se_win"), played.end());

  // The play button appears after the last count-up, so from here the labels can be compared with
  // their final values.
  ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
  EXPECT_EQ(dialog->textScore->text(), std::to_string(score));
  EXPECT_EQ(dialog->textMoves->text(), "41");
  // 95 seconds is 1 minute 35, written with two digits on each side.
  EXPECT_EQ(dialog->textTime->text(), "01:35");
  // The three labels share the widest one's width.
  const float width = engine::RectTransform::Of(dialog->textScoreName->node())->size().x;
  for (const auto& label : {dialog->textScoreName, dialog->textTimeName, dialog->textMovesName}) {
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(label->node())->size().x, width);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(label->node())->size().y, 90);
    // The shared width must be at least what each label needs, or the longest text would not fit.
    EXPECT_LE(label->preferredWidth(), width);
  }
}

// One real win per case with W wins counted, this one included.
TEST(WinFlow, FishBarShowsTheWinsSinceTheLastFishAndUnlocksOnAThreshold) {
  struct Case {
    int wins;
    std::string before, after;
    float fillBefore, fillAfter;
    int fishLevel;  // the picture shown: the fish the bar leads to
    int unlocked;   // fish level opened by the bar, 0 for none
  };
  // Level n opens at 20 x (n - 1) wins: 20 opens level 2 and 240 opens level 13. Win 139 is 19
  // past the threshold at 120, so the bar goes from 18 to 19 and leads to level 8. A win on the
  // threshold fills the bar to 20 / 20 and keeps the picture of the fish just reached; win 21
  // starts again from 0 and shows the next fish.
  const Case cases[] = {
      {1, "0 / 20", "1 / 20", 0.0f, 1 / 20.0f, 2, 0},        {20, "19 / 20", "20 / 20", 19 / 20.0f, 1.0f, 2, 2},
      {21, "0 / 20", "1 / 20", 0.0f, 1 / 20.0f, 3, 0},       {139, "18 / 20", "19 / 20", 18 / 20.0f, 19 / 20.0f, 8, 0},
      {240, "19 / 20", "20 / 20", 19 / 20.0f, 1.0f, 13, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("W = " + std::to_string(c.wins));
    // The win played below is the W-th, so the profile starts with one less.
    WonTable table({.winsBefore = c.wins - 1});
    ASSERT_TRUE(table.Win());
    UITipWin* dialog = table.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // Before-show runs in the next frame, and the bar's delay is counted from there, not from the
    // frame the dialog was found in.
    const int beforeShowFrame = FrameCount(table) + 1;
    table.boot->harness.RunFrame();
    EXPECT_EQ(dialog->textBar->text(), c.before);
    EXPECT_FLOAT_EQ(dialog->imgBar->fillAmount(), c.fillBefore);
    EXPECT_TRUE(dialog->mFish->activeSelf());
    EXPECT_EQ(ActiveFish(*dialog), std::vector<int>{c.fishLevel});
    // 1.8 s, then ten steps of at least 0.03 s (two frames each): 2.133 s after before-show.
    table.boot->harness.RunFrames(FramesUntil(table, beforeShowFrame, 1.8f + 20 / 60.0f) - 1);
    // 1.8 s is 108 frames and the ten steps take 20 more. After 127 frames the old text must still
    // be there; frame 128 changes it.
    EXPECT_EQ(dialog->textBar->text(), c.before);
    EXPECT_TRUE(table.opened.empty());
    table.boot->harness.RunFrame();
    EXPECT_EQ(dialog->textBar->text(), c.after);
    EXPECT_FLOAT_EQ(dialog->imgBar->fillAmount(), c.fillAfter);
    const std::string line = "unlock fishlevel " + std::to_string(c.unlocked);
    if (c.unlocked) {
      // The unlock is expected in the same frame as the full bar, with no extra frames run in
      // between.
      EXPECT_EQ(table.opened, std::vector<std::string>{"FishUnlock " + std::to_string(c.unlocked)});
      EXPECT_TRUE(table.boot->harness.log().Contains(LogChannel::Info, line));
    } else {
      EXPECT_TRUE(table.opened.empty());
      // Searches for the text without a level, so an unlock of a wrong level would be caught too.
      EXPECT_FALSE(table.boot->harness.log().Contains(LogChannel::Info, "unlock fishlevel"));
    }
  }
}

TEST(WinFlow, WithoutAFishOpenerTheBarStillUnlocksAndLogs) {
  // The 40th win is the second threshold, which opens level 3.
  WonTable table({.winsBefore = 39});
  // Cleared once the table is built and before the win, so the dialog has nothing to call when the
  // bar fills. The unlock itself must not depend on the call.
  UITipWin::links.openFishUnlock = nullptr;
  ASSERT_TRUE(table.Win());
  UITipWin* dialog = table.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  // The bar finishes 2.133 s after before-show, so 2.5 s leaves room for it.
  table.boot->harness.RunSeconds(2.5f);
  EXPECT_EQ(dialog->textBar->text(), "20 / 20");
  EXPECT_TRUE(table.boot->harness.log().Contains(LogChannel::Info, "unlock fishlevel 3"));
}

// The count-up runs from the after-show step; each step fires at its time and not a frame before.
TEST(WinFlow, CountUpStartsEachFigureInTurnAndThenShowsPlay) {
  // Win 5 still has a fish bar and win 241 is past the last fish. Without the bar the play button
  // comes 0.6 s sooner, at 3.7 s instead of 4.3 s.
  for (const int wins : {5, 241}) {
    SCOPED_TRACE("W = " + std::to_string(wins));
    const bool fish = wins <= 240;
    WonTable table({.winsBefore = wins - 1});
    ASSERT_TRUE(table.Win());
    UITipWin* dialog = table.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    int afterShowStep = -1;
    // Records the frame in which the after-show step runs; it must be set while the dialog is
    // still opening, or the moment would be missed.
    dialog->afterShowCallback = Callback<>([&] { afterShowStep = FrameCount(table); });
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return afterShowStep >= 0; }, 120));
    const int afterShowFrame = afterShowStep + 1;  // AfterShow follows its step by one frame
    struct Step {
      const char* what;
      float at;
      std::function<bool()> done;
    };
    const std::vector<Step> steps = {
        {"score", 0.5f, [&] { return dialog->textScore->start; }},
        {"time", 1.5f, [&] { return dialog->textTime->start; }},
        {"moves", 2.5f, [&] { return dialog->textMoves->start; }},
        {"play", fish ? 4.3f : 3.7f, [&] { return dialog->mBtnPlay->activeSelf(); }},
    };
    // The steps must stay in order of time, because the loop only runs frames forward.
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      // Measured from the one after-show frame each time, so rounding doesn't add up over the
      // steps: score comes at frame 30, time at 90, moves at 150.
      const int frames = FramesUntil(table, afterShowFrame, step.at);
      // A step whose time has already passed would give zero or less, and the check one frame
      // before it would mean nothing.
      ASSERT_GE(frames, 1);
      table.boot->harness.RunFrames(frames - 1);
      // Running one frame short and then one more pins the step to an exact frame; a late or an
      // early start both fail.
      EXPECT_FALSE(step.done());
      table.boot->harness.RunFrame();
      EXPECT_TRUE(step.done());
    }
  }
}

TEST(WinFlow, BeyondTheLastFishTheDialogIsLaidOutWithoutTheBlock) {
  // With 240 wins before, this is win 241, the first past the last threshold.
  WonTable table({.winsBefore = 240});
  ASSERT_TRUE(table.Win());
  UITipWin* dialog = table.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  table.boot->harness.RunFrame();
  EXPECT_FALSE(dialog->mFish->activeSelf());
  // With the fish block hidden, the panel has its own size and position and the row holding the
  // play button moves to match.
  const auto* bg = engine::RectTransform::Of(dialog->transformBg.Get());
  EXPECT_EQ(bg->anchoredPosition(), (engine::Vec2{0, 25}));
  EXPECT_EQ(bg->size(), (engine::Vec2{600, 689}));
  EXPECT_EQ(engine::RectTransform::Of(dialog->mBtnPlay->parent())->anchoredPosition(), (engine::Vec2{0, 85}));
  EXPECT_EQ(dialog->transformBox->localPosition(), (engine::Vec3{0, 0, 0}));
  // Well past the 2.133 s at which a bar would have finished, so a late unlock would show up here.
  table.boot->harness.RunSeconds(5);
  EXPECT_TRUE(table.opened.empty());
  EXPECT_FALSE(table.boot->harness.log().Contains(LogChannel::Info, "unlock fishlevel"));
}

TEST(WinFlow, WithoutStatisticsTheDialogLeavesTheFishProgressOut) {
  // This would be the 20th win, which normally opens level 2, so an unlock wrongly made without
  // statistics would be seen.
  WonTable table({.winsBefore = 19});
  // Taken away before the win, so the dialog finds no win count when it prepares its fish block.
  GameStatistics::Set(nullptr);
  ASSERT_TRUE(table.Win());
  UITipWin* dialog = table.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  table.boot->harness.RunFrame();
  EXPECT_FALSE(dialog->mFish->activeSelf());
  EXPECT_TRUE(table.boot->harness.log().Contains(LogChannel::Warning, "UITipWin: no statistics linked"));
  // The missing count costs only the fish block; the count-ups still run through to the play
  // button.
  ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
  EXPECT_TRUE(table.opened.empty()) << "no unlock without a win count";
}

TEST(WinFlow, CloseAndBackAreIgnoredUntilPlayShowsThenPlayDealsTheNextGame) {
  WonTable table({.winsBefore = 0});
  UIGame* game = table.boot->game();
  // Lowered on purpose, so the check after Play can tell that the next deal brings the bar back
  // up.
  game->BtnSetBottomUpDown();  // the bottom bar hidden during the deal
  ASSERT_TRUE(game->bottomIsDown);
  ASSERT_TRUE(table.Win());
  UITipWin* dialog = table.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  table.boot->harness.RunSeconds(1);
  // One second in, the count-ups are still running; if the button were already active, the tap
  // below would close the dialog by right.
  ASSERT_FALSE(dialog->mBtnPlay->activeSelf());
  // The tap must land on the button. What is tested is that the dialog ignores it, not that the
  // button can't be reached.
  ASSERT_TRUE(table.boot->driver.Tap(WonTable::PanelPath("BtnClose")));
  table.boot->harness.PressBack();
  table.boot->harness.RunSeconds(1);
  ASSERT_EQ(table.Dialog(), dialog) << "neither the close button nor back closes it yet";
  EXPECT_TRUE(game->isWin);

  ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
  // The close button starts to work once Play shows, but the back key still has no effect.
  table.boot->harness.PressBack();
  table.boot->harness.RunSeconds(1);
  ASSERT_EQ(table.Dialog(), dialog) << "back never closes the win dialog";
  // Taps and key presses that were ignored must not have opened a follow-up screen either.
  EXPECT_TRUE(table.opened.empty());

  ASSERT_TRUE(table.boot->driver.Tap(WonTable::PanelPath("Buttons/BtnPlay")));
  // The next deal and the invitation are checked after the dialog has gone, since they follow its
  // close.
  ASSERT_TRUE(table.boot->harness.RunUntil([&] { return table.Dialog() == nullptr; }, 120));
  EXPECT_TRUE(game->isPlayingGame) << "the next deal is on the table";
  EXPECT_FALSE(game->isWin);
  EXPECT_EQ(game->scoreNum, 0);
  EXPECT_FALSE(game->bottomIsDown);
  EXPECT_TRUE(table.boot->harness.log().Contains(LogChannel::Info, "chapter= 1 level= 1"));
  EXPECT_EQ(table.opened, std::vector<std::string>{"SeavaleConfirm"}) << "first win, aquarium never opened";
}

TEST(WinFlow, AquariumInvitationOnlyAfterTheFirstWinWhileTheAquariumWasNeverOpened) {
  struct Case {
    int wins;
    bool aquariumOpened;
    bool byClose;
    bool invited;
  };
  // An invitation needs both a first win and an aquarium never opened. Row 1 meets both, row 2
  // fails on the aquarium, and rows 3 and 4 fail on the win count with either button. The first
  // win followed by Play is covered by the test above.
  for (const Case c : {Case{1, false, true, true}, Case{1, true, false, false}, Case{2, false, false, false},
                       Case{2, false, true, false}}) {
    SCOPED_TRACE("W = " + std::to_string(c.wins) + (c.aquariumOpened ? ", aquarium opened" : "") +
                 (c.byClose ? ", closed" : ", played on"));
    WonTable table({.winsBefore = c.wins - 1});
    UIGame* game = table.boot->game();
    // Has to happen before the dialog closes, because that is when the invitation is decided.
    if (c.aquariumOpened) DataGameUser::Instance()->UnlockSeavale();
    ASSERT_TRUE(table.Win());
    UITipWin* dialog = table.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
    // Lowered after the win, so raising it again has to come from the way the dialog is closed.
    game->BtnSetBottomUpDown();
    ASSERT_TRUE(table.boot->driver.Tap(WonTable::PanelPath(c.byClose ? "BtnClose" : "Buttons/BtnPlay")));
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return table.Dialog() == nullptr; }, 120));
    // Play deals the next game at once; the close button only clears the win away.
    EXPECT_EQ(game->isPlayingGame, !c.byClose) << "closing leaves an empty table";
    EXPECT_FALSE(game->bottomIsDown);
    EXPECT_EQ(table.opened, c.invited ? std::vector<std::string>{"SeavaleConfirm"} : std::vector<std::string>{});
  }
}

TEST(WinFlow, DailyWinReadsDoneAndBothButtonsReturnToTheCalendar) {
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "close" : "play");
    // A first win with the aquarium unopened, which in a normal deal would bring the invitation.
    // Here the list must hold the calendar alone.
    WonTable table({.winsBefore = 0, .daily = true});
    UIGame* game = table.boot->game();
    ASSERT_EQ(table.boot->control()->gameMode, Define::GameMode::daily);
    ASSERT_TRUE(table.Win());
    UITipWin* dialog = table.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    table.boot->harness.RunFrame();
    EXPECT_EQ(dialog->textPoneBtn->text(), "Done");
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
    ASSERT_TRUE(table.boot->driver.Tap(WonTable::PanelPath(byClose ? "BtnClose" : "Buttons/BtnPlay")));
    // Checked before waiting for the close: the deal is over already, while the calendar has yet
    // to open.
    EXPECT_FALSE(game->isPlayingGame) << "the deal ends at the tap";
    EXPECT_TRUE(table.opened.empty()) << "the calendar comes after the close";
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return table.Dialog() == nullptr; }, 120));
    EXPECT_EQ(table.opened, std::vector<std::string>{"Daily"}) << "no aquarium invitation after a daily deal";
    EXPECT_FALSE(game->isWin);
  }
}

// The shipped configuration asks for the rate prompt on every third check while not rated.
TEST(WinFlow, EveryThirdWinCheckShowsTheRatePromptAndTheWinDialogFollowsItsClose) {
  // One earlier check makes this win the second, so no prompt is due; two earlier checks make it
  // the third, so the prompt comes first.
  for (const int askedBefore : {1, 2}) {
    const bool due = askedBefore + 1 == 3;
    SCOPED_TRACE(std::to_string(askedBefore + 1) + "th check");
    // The saved count and the ad layer's hooks are put in place before the boot, so the game
    // starts with both.
    WonTable table({.winsBefore = 4, .beforeBoot = [askedBefore](game_testing::GameBoot& boot) {
                      boot.harness.prefs().SetString(
                          RateController::SaveKey,
                          "{\"askedRateTime\":" + std::to_string(askedBefore) + ",\"isRated\":false}");
                      LinkAdLayer(UIControlHooks::Current());
                    }});
    // The prompt's interval comes from the configuration, which is ready only some time after the
    // boot; a win before that would not test the shipped setting.
    ASSERT_TRUE(table.boot->harness.RunUntil([] { return AdConfig::Instance()->ready; }, 600));
    ASSERT_TRUE(table.Win());
    // Just past the 2.8 s hand-off, when exactly one of the two dialogs must be up.
    table.boot->harness.RunSeconds(2.9f);
    const bool rateShown = table.boot->harness.Find("CanvasFloat/UITipRate") != nullptr;
    EXPECT_EQ(rateShown, due);
    EXPECT_EQ(table.Dialog() != nullptr, !due);
    // The count goes up with each check, whether or not the prompt is shown.
    EXPECT_EQ(RateController::Instance()->saveData.askedRateTime, askedBefore + 1);
    if (!due) continue;
    table.boot->harness.RunSeconds(1);
    ASSERT_TRUE(table.boot->driver.Tap("CanvasFloat/UITipRate/Panel/BtnClose"));
    UITipWin* dialog = table.WaitForDialog(120);
    ASSERT_NE(dialog, nullptr) << "the win dialog follows the closed prompt";
    EXPECT_EQ(table.boot->harness.Find("CanvasFloat/UITipRate"), nullptr);
    ASSERT_TRUE(table.boot->harness.RunUntil([&] { return dialog->mBtnPlay->activeSelf(); }, 600));
    // The detour through the prompt must not lose the win's figures: the count-up still ends on
    // the table's score.
    EXPECT_EQ(dialog->textScore->text(), std::to_string(table.boot->game()->scoreNum));
  }
}

TEST(WinFlow, OpeningTwiceMakesOneDialog) {
  WonTable table({.winsBefore = 3});
  table.boot->control()->ShowTipWin(true);
  // The second call comes with no frame in between, while the first dialog has not yet run its
  // opening steps.
  table.boot->control()->ShowTipWin(true);
  table.boot->harness.RunFrames(2);
  int count = 0;
  // Counts the children by name, because a lookup by path yields a single node even if there were
  // two.
  for (const auto& child : table.boot->harness.Find("CanvasFloat")->children())
    if (child->name() == "UITipWin") ++count;
  EXPECT_EQ(count, 1);
}

}  // namespace
