/*
 * Exercises the screen setup and the course of one game: scaling, sound, clock, score, move count,
 * undo, auto play and the win. A scene is either dealt or arranged from a Layout that names the
 * cards of each pile. Taps and undos start animated moves, so most checks come after Settle, while
 * the ones placed before it look at the state in mid-flight. Score, moves and history are tied
 * together: a move's base points are multiplied by 20 for the score, and undoing the move takes
 * them back and lowers the move count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using table_test::Layout;
using table_test::SceneOptions;
using table_test::TableScene;

// Suits run from 1 to 4 and ranks from 1 to 13, so loops that fill piles by suit index them with
// suit - 1.
constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// The limit itself does not match width: 1080 / 1920 is exactly 9 / 16 and matches height, while
// 1080 / 2340 is about 0.46 and matches width.
TEST(UIControl, ScreensNarrowerThanNineBySixteenMatchWidth) {
  struct Case {
    int width, height;
    bool matchWidth;
    float rate;
  };
  // The expected rate is the design size over the window size along the matched side: 720 / 1080
  // when width is matched, 1280 / 1920 when height is.
  for (const Case c : {Case{1080, 1920, false, 1280.0f / 1920}, Case{1080, 2340, true, 720.0f / 1080},
                       Case{720, 1280, false, 1.0f}, Case{1440, 1280, false, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(UIControl::IsMatchWidth(c.width, c.height), c.matchWidth);
    SceneOptions options;
    options.pixelWidth = c.width;
    options.pixelHeight = c.height;
    TableScene scene(options);
    // The static function was checked by itself above; these lines check that the component in the
    // scene reached the same answer and passed it on to the scaler.
    EXPECT_EQ(UIControl::gUIControl->isMatchWidth, c.matchWidth);
    EXPECT_EQ(scene.driver.ui().scaler().match(),
              c.matchWidth ? engine::ScreenMatch::Width : engine::ScreenMatch::Height);
    EXPECT_EQ(scene.harness.engine().targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(scene.Card(0)->Rate, c.rate);
  }
}

TEST(UIControl, MatchingKeepsTheSafeArea) {
  engine::testing::Harness harness;
  engine::testing::UiDriver driver(harness, 1080, 2340);
  // Set before UIControl exists, because the test is about the component changing the match mode
  // without resetting an area that is already there.
  driver.ui().SetSafeArea({0, 80, 1080, 2200});
  harness.engine().CreateNode("UIControl")->AddComponent<UIControl>();
  EXPECT_EQ(driver.ui().scaler().match(), engine::ScreenMatch::Width);
  const engine::PixelRect safe = driver.ui().scaler().safeAreaPixels();
  EXPECT_EQ(safe.y, 80);
  EXPECT_EQ(safe.h, 2200);
  EXPECT_EQ(UIControl::gUIControl.Get(), harness.engine().Find("UIControl")->GetComponent<UIControl>());
}

// The switch is set through the options, so it is in force for the direct call as well as for the
// sound that dealing plays. With sound on, the list also fixes their order.
TEST(UIControl, PlayAudioFollowsTheSoundSwitch) {
  for (bool on : {true, false}) {
    SceneOptions options;
    options.sound = on;
    TableScene scene(options);
    UIControl::PlayAudio("se_placecard");
    ASSERT_TRUE(scene.Deal());
    EXPECT_EQ(scene.Played(),
              on ? (std::vector<std::string>{"se_placecard", "se_newdeal"}) : std::vector<std::string>{});
  }
}

TEST(UIGameSession, ClockStartsWithTheFirstTouchAndTicksOncePerSecond) {
  TableScene scene;
  ASSERT_TRUE(scene.Deal());
  EXPECT_EQ(scene.game->textTime->text(), "00:00");
  // Five seconds without a touch must leave the clock at zero; dealing alone does not start it.
  scene.harness.RunSeconds(5);
  EXPECT_EQ(scene.game->timeNum, 0);
  EXPECT_FALSE(scene.game->isCounting);
  scene.TapCard(51);  // a draw starts the clock
  EXPECT_TRUE(scene.game->isCounting);
  // Were a second routine started here, the seconds would be counted twice and the exact values
  // below would not hold.
  scene.game->StartTimeCountDown();  // a second start keeps the one routine
  // At 60 frames per second, 58 frames stay just short of the first tick, and the next two
  // complete the second.
  scene.harness.RunFrames(58);
  EXPECT_EQ(scene.game->timeNum, 0);  // not yet a second since the touch
  scene.harness.RunFrames(2);
  EXPECT_EQ(scene.game->timeNum, 1);
  // 1 + 64 = 65 seconds, which the label shows as one minute and five seconds.
  scene.harness.RunSeconds(64);
  EXPECT_EQ(scene.game->timeNum, 65);
  EXPECT_EQ(scene.game->textTime->text(), "01:05");
  // A pause keeps the time; the next start ticks a second later.
  scene.game->PauseTimeCountDown();
  scene.harness.RunSeconds(3);
  EXPECT_EQ(scene.game->timeNum, 65);
  scene.game->StartTimeCountDown();
  scene.harness.RunSeconds(2);
  EXPECT_EQ(scene.game->timeNum, 67);
  // A new game starts from zero and waits again.
  ASSERT_TRUE(scene.Deal());
  EXPECT_EQ(scene.game->textTime->text(), "00:00");
  scene.harness.RunSeconds(2);
  EXPECT_EQ(scene.game->timeNum, 0);
  // Minutes are not carried over into hours: 6000 / 60 = 100, so the first field grows to three
  // digits.
  EXPECT_EQ(UIGame::FormatTime(6000), "100:00");
}

// Moving the ace to its foundation is worth 10 base points, hence 200 on the counter. The draw
// that follows counts as a move but leaves the score alone.
TEST(UIGameSession, ScoreAndMovesFollowMovesAndUndos) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  layout.play[1] = {C_(H, 2)};
  layout.stock = {C_(D, 9)};
  scene.Arrange(layout);
  scene.game->AddScore(7, false);  // a restored score is added unscaled
  EXPECT_EQ(scene.game->textScore->text(), "7");
  // Takes the 7 off again, so the totals below come from the moves alone.
  scene.game->AddScore(-7, false);
  scene.TapCard(C_(S, 1));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->textScore->text(), "200");
  EXPECT_EQ(scene.game->textMove->text(), "1");
  scene.TapCard(C_(D, 9));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->textMove->text(), "2");
  // Undo runs from the newest move backwards: the first call returns the drawn card and keeps the
  // 200, the second returns the ace and removes them.
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->textMove->text(), "1");
  EXPECT_EQ(scene.game->textScore->text(), "200");
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->textMove->text(), "0");
  EXPECT_EQ(scene.game->textScore->text(), "0");
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{C_(S, 1)});
  // Foundation to tableau and back: undo of -10 base points gives 200 back.
  Layout back;
  // The only move for the two of spades is onto the red three, which costs 10 base points. The
  // score starts at 0 and must be able to go below it, to -200.
  back.win[0] = {C_(S, 1), C_(S, 2)};
  back.play[0] = {C_(H, 3)};
  scene.Arrange(back);
  scene.TapCard(C_(S, 2));
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->scoreNum, -200);
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.game->scoreNum, 0);
}

TEST(UIGameSession, UndoWaitsForTheMoveToLand) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(D, 4), C_(S, 1)};
  // One card of the pile is face down, counted from the bottom, so the four is hidden under the
  // ace.
  layout.faceDown[0] = 1;
  scene.Arrange(layout);
  scene.TapCard(C_(S, 1));
  // No Settle before this check: the foundation is still receiving the ace, and that state makes
  // the undo below refuse.
  EXPECT_EQ(scene.rule->winSlot[0]->slotState, UISlot::SlotState::animation);
  scene.game->BtnUndo();
  EXPECT_TRUE(scene.harness.log().Contains("slot is playing animation"));
  // The move is recorded and scored when it starts, not when it lands, so a refused undo has to
  // leave both the entry and the 200 points in place.
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 1);
  EXPECT_EQ(scene.game->scoreNum, 200);
  ASSERT_TRUE(scene.Settle());
  // The four is turned up by the time the move has landed, so undo has a flip to reverse as well
  // as a card to return.
  EXPECT_TRUE(scene.Card(C_(D, 4))->flip);
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  // The revealed card is face down again, the ace back on top of it.
  EXPECT_FALSE(scene.Card(C_(D, 4))->flip);
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), (std::vector<int>{C_(D, 4), C_(S, 1)}));
  EXPECT_EQ(scene.game->scoreNum, 0);
  // An empty history does nothing.
  scene.game->BtnUndo();
  EXPECT_EQ(scene.game->moveNum, 0);
}

TEST(UIGameSession, AMoveThatCannotBeUndoneClosesTheHistoryBelowIt) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  layout.stock = {C_(D, 9)};
  scene.Arrange(layout);
  // Put straight into the history as an entry that cannot be undone, without touching the table.
  DataMoveHistory::Instance()->Add(Move::CreateMove(0, 0, 0, false, 0, false));
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  scene.TapCard(C_(S, 1));
  ASSERT_TRUE(scene.Settle());
  // Only the newest entry decides whether undo is open: the ace's move opens it, and once that is
  // undone the blocked entry is on top again.
  EXPECT_TRUE(scene.game->UndoBtnCanClick());
  EXPECT_TRUE(scene.game->mUndoIcon->activeSelf());
  EXPECT_FALSE(scene.game->mUndoIconGray->activeSelf());
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  EXPECT_FALSE(scene.game->mBtnUndo->interactable());
  EXPECT_TRUE(scene.game->mUndoIconGray->activeSelf());
  scene.game->BtnUndo();
  // The blocked entry must survive the extra undo, so the count stays at 1 and does not drop to 0.
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 1);
  // Setting the same state twice changes nothing the second time.
  scene.game->SetUndoBtnCanClick(true);
  // Hiding the icon by hand serves as a marker: if the repeated call did its work again, the icon
  // would be visible afterwards.
  scene.game->mUndoIcon->SetActive(false);
  scene.game->SetUndoBtnCanClick(true);
  EXPECT_FALSE(scene.game->mUndoIcon->activeSelf());
}

TEST(UIGameSession, AutoPlayPlaysOutToAWin) {
  // Everything face up: the kings and queens on the tableau, the rest in the stock.
  Layout layout;
  // Kings and queens make 8 cards and the stock takes 4 * 11 = 44, so the deck is complete and the
  // foundations can be filled to 13 each.
  for (int suit = 1; suit <= 4; ++suit) {
    layout.play[suit - 1] = {C_(suit, 13)};
    for (int rank = 1; rank <= 11; ++rank) layout.stock.push_back(C_(suit, rank));
  }
  layout.play[4] = {C_(S, 12), C_(H, 12)};
  layout.play[5] = {C_(C, 12)};
  layout.play[6] = {C_(D, 12)};
  layout.faceDown[4] = 0;
  TableScene scene;
  scene.Arrange(layout);
  EXPECT_TRUE(scene.rule->CheckCanAutoPlay());
  ASSERT_TRUE(scene.game->mBtnAutoPlay->activeSelf());
  DataSetting::Instance()->SetBgUseIndex(1);  // the first three backgrounds have their own fanfare
  int wins = 0;
  scene.game->onWin.Add([&] { ++wins; });
  scene.game->BtnAutoPlay();
  EXPECT_TRUE(scene.game->isAutoPlay);
  EXPECT_TRUE(scene.game->mMask->activeSelf());
  // Gives up after 7200 frames, two minutes at 60 frames per second, so a stalled auto play fails
  // the test and does not hang it.
  ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.game->isWin; }, 60 * 120));
  EXPECT_EQ(wins, 1);
  for (UIWinSlot* slot : scene.rule->winSlot) EXPECT_EQ(slot->Count(), 13);
  EXPECT_FALSE(scene.game->isAutoPlay);
  EXPECT_FALSE(scene.game->isCounting);
  // Bonus: 3000 - 10 x moves and 3000 - 10 x seconds, each when positive.
  int points = 0;
  for (const auto& move : DataMoveHistory::Instance()->Get()) points += move->score;
  const int moves = scene.game->moveNum;
  // The time bonus is expected in full, as auto play leaves the clock at zero. The move bonus
  // shrinks with the count: 120 moves would give 3000 - 1200 = 1800, and from 300 moves on it is
  // 0.
  EXPECT_EQ(scene.game->scoreNum, 20 * points + std::max(0, 3000 - 10 * moves) + 3000);
  const std::vector<std::string> played = scene.Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "g_victory"), 1);
  // Another landing after the win changes nothing.
  scene.game->CheckAndShowWin();
  EXPECT_EQ(wins, 1);
}

// A restored game's counters can be as large as its record held: they stop at the largest int
// and the win's bonus for few moves and little time is not computed past it.
TEST(UIGameSession, CountersStopAtTheLargestIntAndStillWin) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Layout layout;
  for (int suit = 1; suit <= 4; ++suit) {
    // All four foundations are full from the start, so the win check further down succeeds without
    // a card being played.
    for (int rank = 1; rank <= 13; ++rank) layout.win[suit - 1].push_back(C_(suit, rank));
  }
  TableScene scene;
  scene.Arrange(layout);
  scene.game->RestoreCounters(kMax - 1, kMax, kMax - 10, false);
  // Adding 5 would pass the largest int, so the counter has to stop there and not wrap to a
  // negative number.
  scene.game->AddMove(5);
  // Scaling by 20 already takes this amount far beyond an int, so the limit must hold for the
  // product as well as for the sum.
  scene.game->AddScore(kMax / 2, true);
  EXPECT_EQ(scene.game->moveNum, kMax);
  EXPECT_EQ(scene.game->scoreNum, kMax);
  scene.game->scoreNum = -kMax;
  // The same at the other end: the score stops at the smallest int, which is one below -kMax.
  scene.game->AddScore(-kMax, true);
  EXPECT_EQ(scene.game->scoreNum, std::numeric_limits<int>::min());
  // A small score makes a stray bonus visible. With counters this large, 10 times their value does
  // not fit an int, and a wrapped result could pass for a positive bonus.
  scene.game->scoreNum = 100;
  scene.game->CheckAndShowWin();
  ASSERT_TRUE(scene.game->isWin);
  EXPECT_EQ(scene.game->scoreNum, 100) << "no bonus for that many moves and seconds";
}

}  // namespace
