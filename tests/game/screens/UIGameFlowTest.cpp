/*
 * Drives the table screen through a game's life: choosing a deal, the wand, hint and undo,
 * winning, restoring a saved game, and the menu and buttons around it. The fixture puts recorders
 * behind UIGame::links and the analytics, so a test reads which screen was asked for instead of
 * opening it. Tests then build a TableScene, deal or arrange the cards, act by tap or direct call,
 * and advance time by hand. Cards move over several frames, so piles are read after Settle or a
 * measured time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Tween.h"
#include "game/foundation/RecordStore.h"
#include "game/player/DataSetting.h"
#include "game/foundation/GameAnalytics.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipGame.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using engine::Node;
using table_test::Layout;
using table_test::SceneOptions;
using table_test::TableScene;

// Suits count from 1, so a suit's foundation is at index suit - 1 in Layout::win and winSlot.
constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

struct RecordingAnalytics : GameAnalytics {
  std::vector<std::pair<std::string, std::string>> events;
  void SendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
};

// Answers with values the test sets and writes the reports down as text. A bool prints as 0 or 1,
// so "WinBattle 0 ..." is a draw-one win, while SetDataScoreSave takes the opposite flag and ends
// in 1 for the same game.
struct FakeStatistics : GameStatistics {
  int playTimes = 0;
  double ratio = 0;
  int winTimes = 0;
  std::vector<std::string> calls;
  int PlayTimes() const override { return playTimes; }
  double AllwinRatio() const override { return ratio; }
  int WinTimes() const override { return winTimes; }
  void WinBattle(bool draw3, int score, int moves, int seconds) override {
    calls.push_back("WinBattle " + std::to_string(draw3) + " " + std::to_string(score) + " " + std::to_string(moves) +
                    " " + std::to_string(seconds));
  }
  void LoseBattle(bool draw3) override { calls.push_back("LoseBattle " + std::to_string(draw3)); }
  void SetDataScoreSave(int year, int month, int day, int score, bool isDrawOne) override {
    calls.push_back("SetDataScoreSave " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                    std::to_string(day) + " " + std::to_string(score) + " " + std::to_string(isDrawOne));
  }
};

// Links fakes for the statistics, analytics and the later screens' steps, and unlinks them
// at the end so no test leaks into the next.
class GameFlow : public ::testing::Test {
 protected:
  // Links not set here, such as selectDay or dailyWin, stay empty until a test sets them. The
  // lambdas refer to this fixture, which is why the destructor empties the links again.
  GameFlow() {
    GameAnalytics::Set(&analytics);
    UIGame::links = {};
    UIGame::links.getMagicWandNum = [this] { return wands; };
    // The argument is a change and not a new total: using a wand hands over -1.
    UIGame::links.setMagicWandNum = [this](int delta) { wands += delta; };
    // Makes one recorder per link. The name is copied into the inner lambda, because that lambda
    // is called long after record has returned.
    auto record = [this](const char* name) { return [this, name] { opened.push_back(name); }; };
    UIGame::links.openAddProp = record("AddProp");
    UIGame::links.openStatistics = record("Statistics");
    UIGame::links.openOption = record("Option");
    UIGame::links.jumpDaily = record("Daily");
    UIGame::links.jumpSeavale = record("Seavale");
    UIGame::links.jumpTheme = record("Theme");
    UIGame::links.showQuit = record("Quit");
    UIGame::links.openWinFlow = record("WinFlow");
    UIGame::links.setCoin = [this](int coins) { this->coins += coins; };
  }
  ~GameFlow() override {
    GameAnalytics::Set(nullptr);
    GameStatistics::Set(nullptr);
    UIGame::links = {};
  }
  // Not linked by default, since one test needs the screen to work without statistics; a test that
  // counts results calls this first.
  void UseStatistics() { GameStatistics::Set(&statistics); }
  // Writes through the global control, so call it after the TableScene has been built.
  static void SetMode(Define::GameMode mode) { UIControl::gUIControl->gameMode = mode; }
  static std::pair<int, int> LastDeal() {
    const DataGamePlayingSave& save = DataGamePlaying::Instance()->GetDataGamePlayingSave();
    return {save.LastChapter, save.LastLevel};
  }

  RecordingAnalytics analytics;
  FakeStatistics statistics;
  int wands = 0;
  int coins = 0;
  std::vector<std::string> opened;
};

// Two face-down cards that fit their foundations, and a tableau that leaves nothing else to do.
Layout WandLayout() {
  Layout layout;
  layout.win[0] = {C_(S, 1)};
  layout.win[1] = {C_(H, 1)};
  layout.play[3] = {C_(S, 2), C_(D, 13)};
  // Counts face-down cards from the bottom of the pile: the 2 of spades is hidden and the king
  // above it is open.
  layout.faceDown[3] = 1;
  layout.play[6] = {C_(H, 2), C_(C, 13)};
  layout.faceDown[6] = 1;
  return layout;
}

TEST_F(GameFlow, DealChoiceFollowsGamesPlayedAndWinRatio) {
  UseStatistics();
  struct Case {
    int played;
    double ratio;
    int level1Before;
    std::pair<int, int> deal;  // chapter, level
    const char* logLine;
    std::vector<std::pair<std::string, std::string>> events;
  };
  // Below six games the deal is chapter 4 with the number of games played as level. After that a
  // ratio above 0.8 gives chapter 2 and anything else chapter 1, so exactly 0.80 falls in chapter
  // 1. There the level is Level1Index plus one: 199 gives 200, and 200 wraps to 1.
  const Case cases[] = {
      {0, 0.9, 0, {4, 0}, "chapter= 4 level= 0", {{"FirstGame", "start"}}},
      {1, 0, 0, {4, 1}, "chapter= 4 level= 1", {{"SecondGame", "start"}}},
      {2, 0, 0, {4, 2}, "chapter= 4 level= 2", {{"ThirdGame", "start"}}},
      {5, 0, 0, {4, 5}, "chapter= 4 level= 5", {}},
      {6, 0.81, 0, {2, 1}, "chapter= 2 level= 1", {}},
      {6, 0.80, 0, {1, 1}, "chapter= 1 level= 1", {}},
      {40, 0.0, 199, {1, 200}, "chapter= 1 level= 200", {}},
      {40, 0.0, 200, {1, 1}, "chapter= 1 level= 1", {}},  // the 201st deal wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    SceneOptions options;
    options.shippedTables = true;
    // A scene of its own per case, so that the counters of one deal do not decide the next.
    TableScene scene(options);
    statistics.playTimes = c.played;
    statistics.ratio = c.ratio;
    scene.game->Level1Index = c.level1Before;
    analytics.events.clear();
    scene.game->StartGame();
    EXPECT_TRUE(scene.game->isPlayingGame);
    EXPECT_EQ(LastDeal(), c.deal);
    EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, c.logLine));
    EXPECT_EQ(analytics.events, c.events);
    EXPECT_EQ(scene.rule->playSlot[6]->Count(), 7);
  }
}

TEST_F(GameFlow, TableCountersRestartEveryRunAndAReplayKeepsTheLevel) {
  UseStatistics();
  // Past the first six games and with a ratio of 0, so the deals come from chapter 1.
  statistics.playTimes = 10;
  SceneOptions options;
  options.shippedTables = true;
  TableScene scene(options);
  EXPECT_EQ(scene.game->Level1Index, 0);
  scene.game->StartGame();
  scene.game->StartGame();
  EXPECT_EQ(LastDeal(), (std::pair{1, 2}));
  ASSERT_TRUE(scene.Settle());
  // The seven-card pile stands for the whole deal when the replay is compared with it.
  const std::vector<int> dealt = scene.Codes(scene.rule->playSlot[6]);
  scene.game->ReplayGame();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(LastDeal(), (std::pair{1, 2}));
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[6]), dealt);
  EXPECT_TRUE(scene.game->isPlayingGame);
  EXPECT_EQ(scene.game->Level1Index, 2);
}

// No statistics are linked, so the number of games played is unknown and the saved last deal
// decides. One scene is kept for the whole loop because each start follows the one before: levels
// 0 to 5 of chapter 4, then chapter 1 level 1.
TEST_F(GameFlow, WithoutStatisticsTheEasyGamesFollowTheLastDealtLine) {
  SceneOptions options;
  options.shippedTables = true;
  TableScene scene(options);
  for (int game = 0; game < 7; ++game) {
    SCOPED_TRACE(game);
    scene.game->StartGame();
    EXPECT_EQ(LastDeal(), (game < 6 ? std::pair{4, game} : std::pair{1, 1}));
  }
  EXPECT_EQ(scene.game->WinRatio(), 0);
}

TEST_F(GameFlow, DailyDealsUseTheSelectedDate) {
  struct Case {
    int day, month, level;
    const char* log;
    const char* event;
    const char* value;
  };
  // The expected levels match (month - 1) * 31 + (day - 1): 1 January gives 0 and 31 December
  // gives 11 * 31 + 30 = 371, so a month takes 31 places whatever its length.
  for (const Case c :
       {Case{1, 1, 0, "SendStartDailyGameLog start level: month 01 day 01", "DailyRecordInMonth01", "01 day start"},
        Case{31, 12, 371, "SendStartDailyGameLog start level: month 12 day 31", "DailyRecordInMonth12",
             "31 day start"}}) {
    SCOPED_TRACE(c.log);
    SceneOptions options;
    options.shippedTables = true;
    TableScene scene(options);
    // The case is captured by copy, because the links stay set after this pass of the loop has
    // ended.
    UIGame::links.selectDay = [c] { return c.day; };
    UIGame::links.selectMonth = [c] { return c.month; };
    SetMode(Define::GameMode::daily);
    analytics.events.clear();
    scene.game->StartGame();
    EXPECT_EQ(LastDeal(), (std::pair{3, c.level}));
    EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, c.log));
    EXPECT_EQ(analytics.events, (std::vector<std::pair<std::string, std::string>>{{c.event, c.value}}));
    EXPECT_EQ(scene.game->textModeName->text(), DataSetting::Instance()->GetTextByKey("DAILY"));
    // A replay of a daily deal reports the start again.
    scene.game->ReplayGame();
    EXPECT_EQ(analytics.events.size(), 2u);
  }
}

TEST_F(GameFlow, WandFliesToTheCardAndPlaysItWithoutUndo) {
  TableScene scene;
  scene.Arrange(WandLayout());
  wands = 2;
  scene.game->RefreshMagicWandTip();
  EXPECT_EQ(scene.game->textMagicWand->text(), "2");
  scene.game->BtnMagicWand();
  // The wand is taken on the press and not when the card arrives; the mask is up from the same
  // moment.
  EXPECT_EQ(wands, 1);
  EXPECT_EQ(scene.game->textMagicWand->text(), "1");
  EXPECT_TRUE(scene.game->mMask->activeSelf());
  EXPECT_TRUE(scene.game->mMagicWand->activeSelf());
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "magic wand animation"));
  // Flight 0.8 s, pause 0.1 s, swing 0.5 s and back 0.3 s: the card is still in its pile.
  scene.harness.RunSeconds(1.6f);
  EXPECT_EQ(scene.rule->playSlot[3]->Count(), 2);
  // The steps add up to 1.7 s, so 1.6 s is just short of the end and these 0.2 s pass it.
  scene.harness.RunSeconds(0.2f);
  // The 2 of spades (lower pile, same rank) went to the spades foundation.
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[0]), (std::vector<int>{C_(S, 1), C_(S, 2)}));
  EXPECT_EQ(scene.rule->playSlot[3]->Count(), 1);
  scene.harness.RunSeconds(0.6f);
  // The card is worth 10 points and scoreNum counts them twentyfold, hence 200.
  EXPECT_EQ(scene.game->scoreNum, 200);
  EXPECT_EQ(scene.game->moveNum, 1);
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  EXPECT_FALSE(scene.game->mMask->activeSelf());
  EXPECT_FALSE(scene.game->mMagicWand->activeSelf());
  EXPECT_EQ(scene.game->mMagicWand->localPosition(), (engine::Vec3{362, -321, 0}));
  // Undo does nothing to the wand's move.
  scene.game->BtnUndo();
  EXPECT_EQ(scene.rule->winSlot[0]->Count(), 2);
  EXPECT_EQ(scene.game->scoreNum, 200);
  // The next ordinary move can be undone again, down to the wand's move and no further.
  scene.TapCard(C_(D, 13));
  ASSERT_TRUE(scene.Settle());
  // The open king moved to the empty first pile, a move after the wand's that has its own undo
  // step.
  ASSERT_EQ(scene.rule->playSlot[0]->Count(), 1);
  EXPECT_TRUE(scene.game->UndoBtnCanClick());
  scene.game->BtnUndo();
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.rule->playSlot[3]->Count(), 1);
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  EXPECT_EQ(scene.rule->winSlot[0]->Count(), 2);
}

TEST_F(GameFlow, WandWithoutWandsOpensThePurchaseAndWithoutACardShowsTheNotice) {
  TableScene scene;
  scene.Arrange(WandLayout());
  wands = 0;
  scene.game->RefreshMagicWandTip();
  EXPECT_TRUE(scene.game->mMagicWandTipAdd->activeSelf());
  EXPECT_FALSE(scene.game->mMagicWandTipNormal->activeSelf());
  scene.game->BtnMagicWand();
  EXPECT_EQ(opened, (std::vector<std::string>{"AddProp"}));
  EXPECT_FALSE(scene.game->mMagicWand->activeSelf());

  Layout none;
  // The hidden 5 of spades has no foundation to go to, as the foundations are empty, so no card
  // qualifies although wands are left.
  none.play[0] = {C_(S, 5), C_(H, 9)};
  none.faceDown[0] = 1;
  scene.Arrange(none);
  wands = 3;
  scene.game->BtnMagicWand();
  EXPECT_EQ(wands, 3);
  EXPECT_TRUE(scene.game->isShowingMagicFail);
  Node* notice = scene.game->mMagicWandFail.Get();
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_FALSE(scene.game->mMask->activeSelf());
  scene.harness.RunSeconds(0.75f);
  const float midway = notice->localPosition().y;
  EXPECT_GT(midway, 0);
  scene.game->BtnMagicWand();  // ignored while the notice rises
  // Brings the time to 1.45 s of the notice's roughly 1.5 s; the further 0.1 s ends it. If the
  // second press had restarted the notice, it would still be up then.
  scene.harness.RunSeconds(0.7f);
  EXPECT_TRUE(notice->activeSelf());
  scene.harness.RunSeconds(0.1f);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_FALSE(scene.game->isShowingMagicFail);
  EXPECT_FLOAT_EQ(notice->localPosition().y, 100);
  EXPECT_EQ(wands, 3);
}

TEST_F(GameFlow, TableButtonsDoNothingWithoutAGame) {
  TableScene scene;
  // One wand is given so that a press cannot end in the purchase link; what stops it is the
  // missing game alone.
  wands = 1;
  scene.game->BtnMagicWand();
  scene.game->BtnHint();
  scene.game->BtnUndo();
  scene.harness.RunSeconds(1);
  EXPECT_EQ(wands, 1);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(scene.game->canHint);
  EXPECT_FALSE(scene.game->isShowingMagicFail);
}

TEST_F(GameFlow, HintPausesTheClockAndRefusesASecondHintUntilItEnds) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  layout.play[1] = {C_(D, 9)};
  scene.Arrange(layout);
  scene.game->StartTimeCountDown();
  scene.game->BtnHint();
  EXPECT_FALSE(scene.game->isCounting);
  EXPECT_FALSE(scene.game->canHint);
  // A second hint would be expected to add nodes to the table, so an unchanged child count shows
  // it was refused.
  const size_t children = scene.rule->tableTrans->ChildCount();
  scene.game->BtnHint();
  EXPECT_EQ(scene.rule->tableTrans->ChildCount(), children);
  // The hint lasts 0.5 s plus 0.3 s; the extra 0.05 s gets past the last frame.
  scene.harness.RunSeconds(0.5f + 0.3f + 0.05f);
  EXPECT_TRUE(scene.game->canHint);
}

TEST_F(GameFlow, WinAddsTheBonusReportsItAndHandsOverAfterTheDelay) {
  UseStatistics();
  struct Case {
    int moves, seconds, bonus;
  };
  // The bonus is 10 for each move under 300 plus 10 for each second under 300, and not below zero:
  // 120 moves and 200 s give 1800 + 1000, 300 moves and 400 s give 0, 1 move and 299 s give 2990 +
  // 10.
  for (const Case c : {Case{120, 200, 1800 + 1000}, Case{300, 400, 0}, Case{1, 299, 2990 + 10}}) {
    SCOPED_TRACE(std::to_string(c.moves) + " moves " + std::to_string(c.seconds) + " s");
    TableScene scene;
    DataSetting::Instance()->SetBgUseIndex(1);  // the first three backgrounds have their own celebration
    statistics.calls.clear();
    opened.clear();
    coins = 0;
    Layout layout;
    // Puts the whole deck on the foundations except the king of diamonds, so one tap wins.
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= (suit == D ? 12 : 13); ++rank) layout.win[suit - 1].push_back(C_(suit, rank));
    layout.play[0] = {C_(D, 13)};
    scene.Arrange(layout);
    // Makes sure there is a saved game for the win to remove; without it the later check would
    // pass for nothing.
    scene.rule->SaveCardList();
    ASSERT_TRUE(DataGamePlaying::Instance()->HasSavedGame());
    scene.game->AddMove(c.moves - 1);  // the winning move is the last
    scene.game->timeNum = c.seconds;
    // false adds the points as they are, without the factor of 20 that a card move gets.
    scene.game->AddScore(50, false);
    scene.TapCard(C_(D, 13));
    ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.game->isWin; }, 120));
    const int score = 50 + 20 * 10 + c.bonus;  // the king to its foundation is worth 10 points
    EXPECT_EQ(scene.game->scoreNum, score);
    EXPECT_EQ(scene.game->textScore->text(), std::to_string(score));
    EXPECT_EQ(statistics.calls,
              (std::vector<std::string>{"WinBattle 0 " + std::to_string(score) + " " + std::to_string(c.moves) + " " +
                                            std::to_string(c.seconds),
                                        "SetDataScoreSave 2024-6-15 " + std::to_string(score) + " 1"}));
    EXPECT_FALSE(DataGamePlaying::Instance()->HasSavedGame());
    // The same 10 coins in each of the three cases, so the reward does not follow the score.
    EXPECT_EQ(coins, 10);
    EXPECT_TRUE(scene.game->mVictory->activeSelf());
    EXPECT_TRUE(scene.game->mMask->activeSelf());
    // Confetti: many small pieces in the air, not one picture.
    auto confetti = [&] {
      std::vector<float> widths;
      // Recognises pieces by their sprite name and collects the drawn widths, so the checks cover
      // both how many there are and how large the widest is.
      for (const engine::DrawCommand& c : scene.driver.Draw().commands)
        if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite.sprite.starts_with("Effects/Win/Confetti_"))
          widths.push_back(c.sprite.dest.w);
      return widths;
    };
    scene.harness.RunSeconds(1.2f);
    const std::vector<float> pieces = confetti();
    EXPECT_GT(pieces.size(), 100u);
    EXPECT_LT(*std::max_element(pieces.begin(), pieces.end()), 60);
    // With the 1.2 s before, this stops two frames short of 2.8 s after the win; the next three
    // frames cross it. This pins the hand-over from both sides.
    scene.harness.RunSeconds(1.6f - 2 * engine::testing::Harness::kFrameTime);
    EXPECT_TRUE(opened.empty());
    scene.harness.RunFrames(3);
    EXPECT_EQ(opened, (std::vector<std::string>{"WinFlow"}));
    EXPECT_TRUE(confetti().empty()) << "the dialog takes over from the celebration";
    EXPECT_FALSE(scene.game->mVictory->activeSelf());
    EXPECT_FALSE(scene.game->mMask->activeSelf());
    // Called by hand, since the recorder behind openWinFlow does nothing that would end the game.
    scene.game->SetGameEnd();
    EXPECT_FALSE(scene.game->isPlayingGame);
    EXPECT_FALSE(scene.game->isWin);
    EXPECT_EQ(scene.game->scoreNum, 0);
  }
}

TEST_F(GameFlow, DailyWinIsReportedToTheCalendar) {
  TableScene scene;
  UIGame::links.selectDay = [] { return 7; };
  UIGame::links.selectMonth = [] { return 3; };
  // Starts below zero, so a link that is not called cannot pass for a score of 0.
  int dailyScore = -1;
  UIGame::links.dailyWin = [&](int score) { dailyScore = score; };
  SetMode(Define::GameMode::daily);
  Layout layout;
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= (suit == D ? 12 : 13); ++rank) layout.win[suit - 1].push_back(C_(suit, rank));
  layout.play[0] = {C_(D, 13)};
  scene.Arrange(layout);
  scene.TapCard(C_(D, 13));
  ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.game->isWin; }, 120));
  EXPECT_EQ(dailyScore, scene.game->scoreNum);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "SendWinDailytGameLog start level: month 03 day 07"));
  // The win is the last event; day and month are padded to two digits, so 7 March is "07" in "03".
  EXPECT_EQ(analytics.events.back(), (std::pair<std::string, std::string>{"DailyRecordInMonth03", "07 day win"}));
}

TEST_F(GameFlow, FirstShowRestoresTheSavedGameOnce) {
  std::string stored;
  std::vector<std::vector<int>> piles;
  {
    TableScene scene;
    ASSERT_TRUE(scene.Deal(1, 1));
    scene.TapCard(51);
    ASSERT_TRUE(scene.Settle());
    SetMode(Define::GameMode::daily);
    // Set after the move has settled and saved right after, with values a fresh table would not
    // show by itself.
    scene.game->isDraw3Card = true;
    scene.game->scoreNum = 1500;
    scene.game->moveNum = 12;
    scene.game->timeNum = 75;
    scene.rule->SaveCardList();
    for (const UISlot* slot : scene.rule->AllSlots()) piles.push_back(scene.Codes(slot));
    // The first scene ends before the second begins, and just this record text is carried over, as
    // between two runs of the game.
    stored = RecordStore::GetData("DataGamePlayingSave");
  }
  SceneOptions options;
  options.playingRecord = stored;
  TableScene scene(options);
  // Building the scene does not restore; the first Show does.
  EXPECT_FALSE(scene.game->isPlayingGame);
  scene.game->Show(false);
  scene.harness.RunFrames(3);
  EXPECT_TRUE(scene.game->isLogined);
  EXPECT_TRUE(scene.game->isPlayingGame);
  EXPECT_EQ(scene.game->scoreNum, 1500);
  EXPECT_EQ(scene.game->textScore->text(), "1500");
  EXPECT_EQ(scene.game->textMove->text(), "12");
  EXPECT_EQ(scene.game->textTime->text(), "01:15");
  EXPECT_TRUE(scene.game->isDraw3Card);
  EXPECT_EQ(UIControl::gUIControl->gameMode, Define::GameMode::daily);
  EXPECT_EQ(scene.game->textModeName->text(), DataSetting::Instance()->GetTextByKey("DAILY"));
  ASSERT_TRUE(scene.Settle());
  std::vector<std::vector<int>> restored;
  for (const UISlot* slot : scene.rule->AllSlots()) restored.push_back(scene.Codes(slot));
  EXPECT_EQ(restored, piles);
  // The tapped move is in the restored piles but not in the history, so undo has nothing to take
  // back.
  EXPECT_TRUE(DataMoveHistory::Instance()->Get().empty());
  EXPECT_FALSE(scene.game->UndoBtnCanClick());
  // A later show leaves the table as it is.
  scene.TapCard(scene.rule->deckSlot->cardList.back()->uc);
  ASSERT_TRUE(scene.Settle());
  // Read after one more move; a second restore would put the saved count of 12 back.
  const int moves = scene.game->moveNum;
  scene.game->Show(false);
  scene.harness.RunFrames(3);
  EXPECT_EQ(scene.game->moveNum, moves);
}

TEST_F(GameFlow, WithoutASavedGameTheFirstShowLeavesTheTableEmpty) {
  TableScene scene;
  scene.game->Show(false);
  scene.harness.RunFrames(3);
  EXPECT_TRUE(scene.game->isLogined);
  EXPECT_FALSE(scene.game->isPlayingGame);
  for (const UISlot* slot : scene.rule->AllSlots()) EXPECT_TRUE(slot->cardList.empty());
  ASSERT_TRUE(scene.game->animPlayBottom);
  EXPECT_TRUE(scene.game->animPlayBottom->IsPlaying());
}

// The game menu opened from the table, on a pop-up layer of its own.
class GameMenu : public GameFlow {
 protected:
  // Opens the menu through the table's own button, after a first Show, and waits out its opening.
  // Returns null when it did not appear, so callers assert the result before they use it.
  UITipGame* OpenMenu(TableScene& scene) {
    if (!scene.harness.Find("CanvasFloat"))
      UIControl::gUIControl->canvasFloat = scene.driver.ui().CreateCanvas("CanvasFloat", 10);
    scene.game->Show(false);
    scene.harness.RunFrames(2);
    scene.game->BtnShowTipGame();
    scene.harness.RunFrames(30);
    Node* menu = scene.harness.Find("CanvasFloat/UITipGame");
    return menu ? menu->GetComponent<UITipGame>() : nullptr;
  }
  static bool Gone(TableScene& scene) { return scene.harness.Find("CanvasFloat/UITipGame") == nullptr; }
};

TEST_F(GameMenu, NewGameCountsTheAbandonedDealAsLostForItsOwnDrawMode) {
  UseStatistics();
  statistics.playTimes = 8;
  SceneOptions options;
  options.shippedTables = true;
  TableScene scene(options);
  ASSERT_TRUE(scene.Deal(3, 1));
  DataSetting::Instance()->SetIsDraw3Card(true);  // the setting changed during the deal
  SetMode(Define::GameMode::daily);
  scene.game->StartTimeCountDown();
  UITipGame* menu = OpenMenu(scene);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(scene.game->isCounting);
  EXPECT_TRUE(menu->mReplayBtn->activeSelf());
  EXPECT_FALSE(menu->mReplayGrayBtn->activeSelf());
  ASSERT_TRUE(scene.driver.Tap("CanvasFloat/UITipGame/Panel/BtnPlay"));
  scene.harness.RunFrames(30);
  EXPECT_TRUE(Gone(scene));
  // The abandoned deal was draw-one, so its loss is reported with 0 although the setting already
  // says draw three; the new game is the one that takes the setting.
  EXPECT_EQ(statistics.calls, (std::vector<std::string>{"LoseBattle 0"}));
  // New game leaves the daily mode, so the deal after eight games comes from chapter 1.
  EXPECT_EQ(UIControl::gUIControl->gameMode, Define::GameMode::normal);
  EXPECT_EQ(LastDeal(), (std::pair{1, 1}));
  EXPECT_TRUE(scene.game->isDraw3Card);
  EXPECT_TRUE(scene.game->isPlayingGame);
  const std::vector<std::string> played = scene.Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "se_btnclick"), played.end());
}

TEST_F(GameMenu, WithoutAGameReplayIsGreyedAndNewGameCountsNothing) {
  UseStatistics();
  TableScene scene;
  UIGame::links.isTodayDailyFinished = [] { return false; };
  UITipGame* menu = OpenMenu(scene);
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->mReplayBtn->activeSelf());
  EXPECT_TRUE(menu->mReplayGrayBtn->activeSelf());
  EXPECT_TRUE(menu->mDailyTip->activeSelf());
  ASSERT_TRUE(menu->animPlayButton);
  EXPECT_TRUE(menu->animPlayButton->IsPlaying());
  ASSERT_TRUE(scene.driver.Tap("CanvasFloat/UITipGame/Panel/BtnPlay"));
  scene.harness.RunFrames(30);
  EXPECT_TRUE(statistics.calls.empty());
  EXPECT_EQ(LastDeal(), (std::pair{4, 0}));
}

TEST_F(GameMenu, ReplayReportsTheFirstGamesAsLostAndDealsTheSameLine) {
  UseStatistics();
  for (const auto& [played, event] :
       std::vector<std::pair<int, std::string>>{{0, "FirstGame"}, {1, "SecondGame"}, {2, "ThirdGame"}, {3, ""}}) {
    SCOPED_TRACE(played);
    statistics.playTimes = played;
    TableScene scene;
    ASSERT_TRUE(scene.Deal(1, 1));
    const std::vector<int> dealt = scene.Codes(scene.rule->playSlot[6]);
    scene.TapCard(51);
    ASSERT_TRUE(scene.Settle());
    analytics.events.clear();
    ASSERT_NE(OpenMenu(scene), nullptr);
    ASSERT_TRUE(scene.driver.Tap("CanvasFloat/UITipGame/Panel/BtnReplay"));
    scene.harness.RunFrames(30);
    EXPECT_TRUE(Gone(scene));
    if (event.empty()) {
      EXPECT_TRUE(analytics.events.empty());
    } else {
      EXPECT_EQ(analytics.events, (std::vector<std::pair<std::string, std::string>>{{event, "lose"}}));
    }
    // Unlike a new game, a replay adds no loss to the statistics, whether or not an analytics
    // event was sent.
    EXPECT_TRUE(statistics.calls.empty());
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Codes(scene.rule->playSlot[6]), dealt);
    EXPECT_EQ(scene.game->moveNum, 0);
  }
}

TEST_F(GameMenu, DailyAndStatisticsButtonsReportAndOpenAfterTheClose) {
  struct Case {
    const char* button;
    const char* value;
  };
  for (const Case c : {Case{"BtnDaily", "Daily"}, Case{"BtnStatistics", "Statistics"}}) {
    SCOPED_TRACE(c.button);
    TableScene scene;
    opened.clear();
    analytics.events.clear();
    ASSERT_NE(OpenMenu(scene), nullptr);
    ASSERT_TRUE(scene.driver.Tap(std::string("CanvasFloat/UITipGame/Panel/") + c.button));
    // Checked before a frame has run: the report goes out with the tap, while the screen opens by
    // the time the menu has closed.
    EXPECT_EQ(analytics.events, (std::vector<std::pair<std::string, std::string>>{{"UIGameButton", c.value}}));
    scene.harness.RunFrames(30);
    EXPECT_TRUE(Gone(scene));
    EXPECT_EQ(opened, (std::vector<std::string>{c.value}));
  }
}

TEST_F(GameMenu, BackClosesOnlyTheMenuAndThenAsksToQuit) {
  TableScene scene;
  ASSERT_NE(OpenMenu(scene), nullptr);
  scene.driver.Back();
  scene.harness.RunFrames(30);
  EXPECT_TRUE(Gone(scene));
  // The first press is used up by the menu, so the quit link is not called; with both lists empty
  // the second press reaches it.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "uiList.Length 1 uiList2.Length 0"));
  EXPECT_TRUE(scene.game->node()->activeSelf());
  scene.driver.Back();
  EXPECT_EQ(opened, (std::vector<std::string>{"Quit"}));
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "uiList.Length 0 uiList2.Length 0"));
  EXPECT_TRUE(scene.game->node()->activeSelf());
}

TEST_F(GameFlow, ScreenButtonsPauseTheClockAndReport) {
  struct Case {
    const char* path;
    const char* event;
    const char* opened;
  };
  for (const Case c : {Case{"Bottom/Content/BtnSeavale", "Seavale", "Seavale"},
                       Case{"Bottom/Content/BtnTheme", "Theme", "Theme"}, Case{"BtnOption", "", "Option"}}) {
    SCOPED_TRACE(c.path);
    TableScene scene;
    bool unlocked = false;
    UIGame::links.unlockSeavale = [&] { unlocked = true; };
    opened.clear();
    analytics.events.clear();
    ASSERT_TRUE(scene.Deal());
    // The clock has to run first, or finding it stopped after the tap would show nothing.
    scene.game->StartTimeCountDown();
    ASSERT_TRUE(scene.driver.Tap(std::string("Canvas/UIGame/") + c.path));
    EXPECT_FALSE(scene.game->isCounting);
    EXPECT_EQ(opened, (std::vector<std::string>{c.opened}));
    // An empty event marks a button that reports nothing, which here is the options button.
    if (*c.event) {
      EXPECT_EQ(analytics.events, (std::vector<std::pair<std::string, std::string>>{{"UIGameButton", c.event}}));
    } else {
      EXPECT_TRUE(analytics.events.empty());
    }
    EXPECT_EQ(unlocked, std::string(c.event) == "Seavale");
  }
}

TEST_F(GameFlow, TappingTheEmptyStockRecyclesTheWaste) {
  TableScene scene;
  Layout layout;
  // The stock gets no cards, so the tap turns the three waste cards over into it instead of
  // drawing.
  layout.waste = {C_(S, 9), C_(H, 4), C_(C, 7)};
  layout.play[0] = {C_(D, 13)};
  scene.Arrange(layout);
  ASSERT_TRUE(scene.driver.Tap("Canvas/UIGame/Table/DeckSlot/Outline"));
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Info, "BtnResetDeckCard"));
  ASSERT_TRUE(scene.Settle());
  EXPECT_TRUE(scene.rule->drawSlot->cardList.empty());
  EXPECT_EQ(scene.rule->deckSlot->cardList.size(), 3u);
  const std::vector<std::string> played = scene.Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "se_resetdeckcard"), played.end());
  // With cards in the stock a tap there draws instead; without a game nothing happens.
  scene.game->ClearData();
  scene.game->isPlayingGame = false;
  // Forgets the recycling sound, so an empty list after the next tap shows that it had no effect.
  scene.sound.ClearPlayed();
  ASSERT_TRUE(scene.driver.Tap("Canvas/UIGame/Table/DeckSlot/Outline"));
  EXPECT_TRUE(scene.Played().empty());
}

TEST_F(GameFlow, KeyShortcutsUndoAndHintOnlyWhenTheTableIsInFront) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  layout.play[1] = {C_(D, 9)};
  scene.Arrange(layout);
  scene.TapCard(C_(S, 1));
  ASSERT_TRUE(scene.Settle());
  ASSERT_EQ(scene.rule->winSlot[0]->Count(), 1);
  scene.game->mMask->SetActive(true);  // e.g. the wand is flying
  scene.driver.Press({engine::Key::Z, engine::ModCtrl});
  // Masked, the key leaves the ace on its foundation; the same key without the mask takes it back.
  EXPECT_EQ(scene.rule->winSlot[0]->Count(), 1);
  scene.game->mMask->SetActive(false);
  scene.driver.Press({engine::Key::Z, engine::ModCtrl});
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.rule->winSlot[0]->Count(), 0);
  EXPECT_EQ(scene.game->moveNum, 0);
  scene.driver.Press({engine::Key::H, engine::ModNone});
  EXPECT_FALSE(scene.game->canHint);
}

TEST_F(GameFlow, AutoCompleteButtonPlaysTheGameOutAndHandsOver) {
  UseStatistics();
  TableScene scene;
  Layout layout;
  // Four kings, four queens and 44 stock cards make up the deck with nothing face down in the
  // piles, a state in which auto-complete is offered.
  for (int suit = 1; suit <= 4; ++suit) {
    layout.play[suit - 1] = {C_(suit, 13)};
    for (int rank = 1; rank <= 11; ++rank) layout.stock.push_back(C_(suit, rank));
  }
  layout.play[4] = {C_(S, 12), C_(H, 12)};
  layout.play[5] = {C_(C, 12)};
  layout.play[6] = {C_(D, 12)};
  scene.Arrange(layout);
  scene.game->CheckForAutoPlay();
  ASSERT_TRUE(scene.game->mBtnAutoPlay->activeSelf());
  ASSERT_TRUE(scene.driver.Tap("Canvas/UIGame/Bottom/BtnAutoPlay"));
  EXPECT_TRUE(scene.game->isAutoPlay);
  EXPECT_FALSE(scene.game->mBtnAutoPlay->activeSelf());
  EXPECT_TRUE(DataGamePlaying::Instance()->HasSavedGame());  // saved as it starts
  // The mask keeps the player's taps off the buttons meanwhile.
  ASSERT_TRUE(scene.driver.Tap("Canvas/UIGame/Bottom/Content/BtnHint"));
  EXPECT_TRUE(scene.game->canHint);
  ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.game->isWin; }, 60 * 120));
  EXPECT_FALSE(DataGamePlaying::Instance()->HasSavedGame());
  EXPECT_EQ(statistics.calls.size(), 2u);
  EXPECT_TRUE(scene.harness.RunUntil([&] { return !opened.empty(); }, 200));
  EXPECT_EQ(opened, (std::vector<std::string>{"WinFlow"}));
}

TEST_F(GameFlow, BottomBarHidesAndComesBackBeforeTheNextShow) {
  TableScene scene;
  Node* content = scene.harness.Find("Canvas/UIGame/Bottom/Content");
  ASSERT_NE(content, nullptr);
  // Measured from the scene, so the checks hold whatever the resting height is; hiding moves it
  // down by 170.
  const float up = content->localPosition().y;
  ASSERT_TRUE(scene.driver.Tap("Canvas/UIGame/Bottom/BtnSetBottomUpDown"));
  scene.harness.RunSeconds(0.4f);
  EXPECT_TRUE(scene.game->bottomIsDown);
  EXPECT_FLOAT_EQ(content->localPosition().y, up - 170);
  // Show brings the bar back up without a second press of its button.
  scene.game->Show(false);
  scene.harness.RunSeconds(0.4f);
  EXPECT_FALSE(scene.game->bottomIsDown);
  EXPECT_FLOAT_EQ(content->localPosition().y, up);
}

}  // namespace
