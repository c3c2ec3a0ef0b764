// The statistics as the real scene links them: the table's results reach the stored record,
// the statistics dialog and the score board show it, the confirmation resets it and the
// open dialog re-fills, and a later launch reads it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/player/DataStatistics.h"
#include "game/player/UITipStatistics.h"
#include "game/player/UITipStatisticsSure.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIScoreItem.h"
#include "game/screens/UITipScore.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/GameEvents.h"

namespace {

using engine::LogChannel;
using game_testing::GameBoot;

// Scene paths of the three dialogs. A closed dialog is gone from the tree, so a null Find on one
// of these is how the tests recognise that it has closed.
constexpr const char* kStatistics = "CanvasFloat/UITipStatistics";
constexpr const char* kSure = "CanvasFloat/UITipStatisticsSure";
constexpr const char* kBoard = "CanvasFloat/UITipScore";

std::string Of(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text() : "<none>"; }

// The six figures of one column of the statistics dialog, top to bottom.
std::vector<std::string> Column(const UITipStatistics& tip, int mode) {
  const UITipStatistics& t = tip;
  // 0 selects the totals over both kinds of deal and 1 the one-card deals; any other value falls
  // through to the three-card column.
  if (mode == 0)
    return {Of(t.AllGamePlayed), Of(t.AllGameWon),  Of(t.AllWinRatio),
            Of(t.AllBestMoves),  Of(t.AllBestTime), Of(t.AllBestScore)};
  if (mode == 1)
    return {Of(t.Mode1GamePlayed), Of(t.Mode1GameWon),  Of(t.Mode1WinRatio),
            Of(t.Mode1BestMoves),  Of(t.Mode1BestTime), Of(t.Mode1BestScore)};
  return {Of(t.Mode2GamePlayed), Of(t.Mode2GameWon),  Of(t.Mode2WinRatio),
          Of(t.Mode2BestMoves),  Of(t.Mode2BestTime), Of(t.Mode2BestScore)};
}

using Row = std::vector<std::string>;  // rank, score, date, lit background
// Reads a row back as the player sees it. The first active background decides the look, with the
// medals tested before the plain one; "?" means none is active and matches no expected row.
Row RowOf(const UIScoreItem& item) {
  std::string look = "?";
  if (item.bgTop1->activeSelf())
    look = "gold";
  else if (item.bgTop2->activeSelf())
    look = "silver";
  else if (item.bgTop3->activeSelf())
    look = "bronze";
  else if (item.bg->activeSelf())
    look = "plain";
  return {Of(item.mTextRank), Of(item.mTextScore), Of(item.mTextDate), look};
}

// Opens nothing itself: it fetches the component from a dialog that is already in the scene. It
// returns null when the path has no node, so callers assert on the pointer before using it.
template <class T>
T* Open(GameBoot& boot, const char* path) {
  engine::Node* node = boot.harness.Find(path);
  return node ? node->GetComponent<T>() : nullptr;
}

// The table on screen with the statistics linked; the links are put back afterwards.
struct Table {
  explicit Table(const GameBoot::Options& options = {}) : boot(options) {}
  // A destructor's body runs before the members are destroyed, so the shared link is cleared while
  // the booted game still exists.
  ~Table() { GameStatistics::Set(nullptr); }
  // The records have to be in the preferences before BootToTable, because loading is what reads
  // them.
  bool Boot(const std::vector<std::pair<std::string, std::string>>& records = {}) {
    for (const auto& [key, text] : records) boot.harness.prefs().SetString(key, text);
    return boot.BootToTable();
  }
  // The road a player takes: the game menu, then its statistics entry.
  UITipStatistics* OpenStatisticsFromMenu() {
    // The menu is opened through the button's handler, but its entry is tapped for real, so the
    // frames in between are needed for the menu to be there. A failed tap gives null.
    boot.game()->BtnShowTipGame();
    boot.harness.RunFrames(30);
    if (!boot.driver.Tap("CanvasFloat/UITipGame/Panel/BtnStatistics")) return nullptr;
    boot.harness.RunFrames(40);
    return Open<UITipStatistics>(boot, kStatistics);
  }
  // The raw stored text, or an empty optional if nothing is stored under the key.
  std::optional<std::string> Stored(const char* key) { return boot.harness.prefs().GetString(key); }

  GameBoot boot;
};

TEST(StatisticsFlow, LoadingCreatesTheHolderAndTheTableReportsToIt) {
  Table table;
  ASSERT_TRUE(table.Boot());
  EXPECT_TRUE(table.boot.HasSingleton("DataStatistics")) << "the loading step touches the statistics";
  EXPECT_TRUE(table.Stored(DataStatistics::keyData).has_value());
  ASSERT_NE(GameStatistics::Get(), nullptr);
  ASSERT_TRUE(UIGame::links.openStatistics);

  // A new game from the menu while a deal is on counts that deal as lost, in the record.
  UIGame* game = table.boot.game();
  // Puts a deal in play first; the assertion on isPlayingGame below guards the premise, since it
  // is the abandoned deal that gets counted as lost.
  game->StartGame();
  table.boot.harness.RunFrames(60);
  ASSERT_TRUE(game->isPlayingGame);
  // Read before the new game starts, because the loss belongs to the deal being given up. A
  // three-card deal counts under Mode2, a one-card deal under Mode1.
  const bool draw3 = game->isDraw3Card;
  game->BtnShowTipGame();
  table.boot.harness.RunFrames(30);
  ASSERT_TRUE(table.boot.driver.Tap("CanvasFloat/UITipGame/Panel/BtnPlay"));
  table.boot.harness.RunFrames(30);
  // A reference to the live holder, so the checks further down see later wins without fetching it
  // again.
  const DataStatistics& s = *DataStatistics::Instance();
  EXPECT_EQ(s.PlayTimes(), 1);
  EXPECT_EQ(draw3 ? s.Mode2playTimes() : s.Mode1playTimes(), 1);
  EXPECT_EQ(game->PlayTimes(), 1) << "the table reads the holder's count";
  const auto events = game_testing::GameEvents(table.boot.harness.gameAnalytics());
  EXPECT_NE(std::find(events.begin(), events.end(), std::pair<std::string, std::string>{"FirstGame", "lose"}),
            events.end());

  // The table's win report goes to the holder and to today's best list.
  GameStatistics::Get()->WinBattle(false, 4100, 95, 130);
  // The arguments are year, month, day and score; the final true picks the one-card list, false
  // the three-card one.
  GameStatistics::Get()->SetDataScoreSave(2024, 6, 15, 4100, true);
  EXPECT_EQ(s.WinTimes(), 1);
  // One loss from the abandoned deal and one reported win make 1 / 2; 0.5 is exact in binary, so
  // plain equality is enough.
  EXPECT_EQ(game->WinRatio(), 0.5);
  ASSERT_EQ(s.GetDataScoreOneSave().size(), 1u);
  EXPECT_EQ(s.GetDataScoreOneSave()[0].score, 4100);
}

TEST(StatisticsFlow, DialogShowsEachFigureInItsOwnForm) {
  Table table;
  ASSERT_TRUE(table.Boot());
  // A one-card win with score 4100, 95 moves and 130 seconds. The dialog prints the time as
  // minutes and seconds: 130 = 2 * 60 + 10, hence "02:10".
  DataStatistics::Instance()->WinBattle(false, 4100, 95, 130);
  UITipStatistics* tip = table.OpenStatisticsFromMenu();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Column(*tip, 0), (std::vector<std::string>{"1", "1", "100%", "95", "02:10", "4100"}));
  EXPECT_EQ(Column(*tip, 1), (std::vector<std::string>{"1", "1", "100%", "95", "02:10", "4100"}));
  // With no three-card game played the ratio must read 0% and the best figures must be dashes, not
  // the starting values kept in the record.
  EXPECT_EQ(Column(*tip, 2), (std::vector<std::string>{"0", "0", "0%", "---", "--:--", "---"}));

  // Two more games: ratios whose hundredfold is not exact in binary still print whole.
  DataStatistics::Instance()->LoseBattle(false);
  DataStatistics::Instance()->LoseBattle(true);
  // Refills the open dialog from the record, which now holds one win in three games: 33% overall,
  // 50% for the two one-card games and 0% for the single three-card game.
  tip->SetText();
  EXPECT_EQ(Of(tip->AllWinRatio), "33%");
  EXPECT_EQ(Of(tip->Mode1WinRatio), "50%");
  EXPECT_EQ(Of(tip->Mode2GamePlayed), "1");
  EXPECT_EQ(Of(tip->Mode2WinRatio), "0%");

  struct Case {
    double ratio;
    const char* text;
  };
  // In doubles 0.29 * 100 gives 28.999999999999996, so cutting off the fraction would print 28%.
  // The last case shows that a genuine fraction is kept: 0.125 becomes 12.5%.
  for (const Case c : {Case{0.67, "67%"}, Case{0.29, "29%"}, Case{0.57, "57%"}, Case{1, "100%"}, Case{0.125, "12.5%"}})
    EXPECT_EQ(UITipStatistics::RatioText(c.ratio), c.text) << c.ratio;
  // 3599 stands for "no best time yet" and prints dashes instead of 59:59, so 3598 (59 * 60 + 58)
  // is the longest time shown here. Zero is an ordinary time.
  for (auto [seconds, text] : std::vector<std::pair<int, std::string>>{
           {3599, "--:--"}, {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {3598, "59:58"}})
    EXPECT_EQ(UITipStatistics::TimeText(seconds), text) << seconds;
  // Moves use 999 as their "none yet" value, while for scores it is 0.
  EXPECT_EQ(UITipStatistics::MovesText(999), "---");
  EXPECT_EQ(UITipStatistics::MovesText(998), "998");
  EXPECT_EQ(UITipStatistics::ScoreText(0), "---");

  // Share has nowhere to go here, so it is not shown; the close button closes.
  engine::Node* share = table.boot.harness.Find(std::string(kStatistics) + "/Panel/BtnShare");
  // Find also returns hidden nodes, so the button has to be present in the scene and yet inactive.
  ASSERT_NE(share, nullptr);
  EXPECT_FALSE(share->activeInHierarchy());
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kStatistics) + "/Panel/BtnClose"));
  table.boot.harness.RunFrames(30);
  EXPECT_EQ(table.boot.harness.Find(kStatistics), nullptr);
  // Closing must also leave the control's own reference empty, not just remove the node from the
  // canvas.
  EXPECT_FALSE(table.boot.control()->uiTipStatistics);
}

TEST(StatisticsFlow, LabelsComeFromTheTermTable) {
  GameBoot::Options german;
  german.language = "de";
  // The language goes in with the boot options, so it is set before any label is filled.
  Table table(german);
  ASSERT_TRUE(table.Boot());
  ASSERT_NE(table.OpenStatisticsFromMenu(), nullptr);
  auto label = [&](const std::string& path) {
    engine::Node* node = table.boot.harness.Find(std::string(kStatistics) + "/Panel/" + path);
    return node ? node->GetComponent<engine::Text>()->text() : "<none>";
  };
  EXPECT_EQ(label("Table/GamePlayed/Label"), "Gespielte Spiele");
  EXPECT_EQ(label("Table/Header/Mode2"), "3 Karten");
  EXPECT_EQ(label("BtnReset/Text"), "Zurücksetzen");
  EXPECT_EQ(label("Title/Text"), "Statistiken");
}

// Walks through both ways of declining and then the real reset. The statistics dialog stays open
// underneath throughout, so its texts can be compared with the record after each step.
TEST(StatisticsFlow, ConfirmationResetsTheStatisticsAndTheOpenDialogShowsIt) {
  Table table;
  ASSERT_TRUE(table.Boot());
  DataStatistics& s = *DataStatistics::Instance();
  s.WinBattle(false, 4100, 95, 130);
  // A best score is stored as well, so that the end of the test can show that the statistics reset
  // does not touch the score lists.
  s.SetDataScoreSave(2024, 6, 15, 4100, true);
  UITipStatistics* tip = table.OpenStatisticsFromMenu();
  ASSERT_NE(tip, nullptr);
  const std::string sureReset = std::string(kSure) + "/Panel/BtnReset";

  // Cancel and the corner cross both leave everything as it was.
  for (const char* cancel : {"BtnCancel", "BtnClose"}) {
    SCOPED_TRACE(cancel);
    ASSERT_TRUE(table.boot.driver.Tap(std::string(kStatistics) + "/Panel/BtnReset"));
    table.boot.harness.RunFrames(30);
    UITipStatisticsSure* sure = Open<UITipStatisticsSure>(table.boot, kSure);
    ASSERT_NE(sure, nullptr);
    // One confirmation dialog serves both resets; this flag tells them apart, and the message has
    // to agree with it.
    EXPECT_TRUE(sure->isStatistics);
    EXPECT_EQ(Of(sure->mTextMessage), "Reset all statistics? This cannot be undone.");
    ASSERT_TRUE(table.boot.driver.Tap(std::string(kSure) + "/Panel/" + cancel));
    table.boot.harness.RunFrames(30);
    EXPECT_EQ(table.boot.harness.Find(kSure), nullptr);
    // Both the record and the visible text are checked, since either could change without the
    // other.
    EXPECT_EQ(s.AllplayTimes(), 1);
    EXPECT_EQ(Of(tip->AllGamePlayed), "1");
  }

  ASSERT_TRUE(table.boot.driver.Tap(std::string(kStatistics) + "/Panel/BtnReset"));
  table.boot.harness.RunFrames(30);
  ASSERT_TRUE(table.boot.driver.Tap(sureReset));
  table.boot.harness.RunFrames(30);
  EXPECT_EQ(table.boot.harness.Find(kSure), nullptr);
  EXPECT_NE(table.boot.harness.Find(kStatistics), nullptr) << "the statistics dialog stays open";
  // The test does not call SetText here: the confirmation itself has to make the open dialog read
  // the record again.
  EXPECT_EQ(Column(*tip, 0), (std::vector<std::string>{"0", "0", "0%", "---", "--:--", "---"}));
  EXPECT_EQ(Column(*tip, 1), (std::vector<std::string>{"0", "0", "0%", "---", "--:--", "---"}));
  EXPECT_EQ(s.PlayTimes(), 1) << "the lifetime count stays";
  EXPECT_EQ(s.GetDataScoreOneSave().size(), 1u) << "the best scores stay";
  // Matches a run of the saved text, so it also depends on the order in which the fields are
  // written. The lifetime counts remain 1 while the resettable count beside them is 0.
  EXPECT_NE(table.Stored(DataStatistics::keyData)->find("\"playtimes\":1,\"wintimes\":1,\"Allplaytimes\":0,"),
            std::string::npos)
      << "the reset was saved";
}

TEST(StatisticsFlow, ScoreBoardFillsOneRowPerFrameWithPlaceholdersAndResetsThroughTheConfirmation) {
  Table table;
  ASSERT_TRUE(table.Boot());
  DataStatistics& s = *DataStatistics::Instance();
  // The three one-card scores are entered neither in score order nor in date order of their ranks,
  // so the expected 6100, 5200, 4800 proves that the list is sorted by score.
  s.SetDataScoreSave(2024, 3, 7, 5200, true);
  s.SetDataScoreSave(2024, 11, 20, 6100, true);
  s.SetDataScoreSave(2025, 1, 2, 4800, true);
  s.SetDataScoreSave(2024, 5, 5, 3900, false);
  // Gives the statistics a three-card win, which the end of the test uses to show that clearing
  // the score lists leaves them alone.
  s.WinBattle(true, 3900, 100, 200);

  // Reached from the options dialog behind the table's gear button.
  ASSERT_TRUE(table.boot.driver.Tap("Canvas/UIGame/BtnOption"));
  table.boot.harness.RunFrames(30);
  // Cleared before the board opens, so the log line awaited below can only come from this opening.
  table.boot.harness.log().Clear();
  ASSERT_TRUE(table.boot.driver.Tap("CanvasFloat/UITipOption/Panel/BtnShowScore"));
  // The board opens once the options have closed.
  ASSERT_TRUE(table.boot.harness.RunUntil([&] { return table.boot.harness.Find(kBoard) != nullptr; }, 60));
  EXPECT_EQ(table.boot.harness.Find("CanvasFloat/UITipOption"), nullptr);
  UITipScore* board = Open<UITipScore>(table.boot, kBoard);
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->scoreItemOneList.size(), 7u);
  ASSERT_EQ(board->scoreItemThreeList.size(), 7u);
  // The before-show step comes a frame after the show; from then on one row per frame.
  ASSERT_TRUE(table.boot.harness.RunUntil(
      [&] { return table.boot.harness.log().Contains(LogChannel::Info, "onecount 3"); }, 5));
  // The awaited log line appears in the frame that fills the first row, which lets the test catch
  // the board half filled.
  EXPECT_EQ(Of(board->scoreItemOneList[0]->mTextScore), "6100");
  EXPECT_EQ(Of(board->scoreItemOneList[1]->mTextScore), "-----") << "the second row waits for the next frame";
  table.boot.harness.RunFrame();
  EXPECT_EQ(Of(board->scoreItemOneList[1]->mTextScore), "5200");
  EXPECT_EQ(Of(board->scoreItemOneList[2]->mTextScore), "-----");
  // Two pages of seven rows make 14, so at one row per frame 20 frames are enough to finish them.
  table.boot.harness.RunFrames(20);

  std::vector<Row> one;
  for (const auto& row : board->scoreItemOneList) one.push_back(RowOf(*row));
  // Rank and background follow the row's position, and the date is printed without leading zeros.
  // Rows beyond the stored scores keep their rank but show dashes.
  EXPECT_EQ(one, (std::vector<Row>{{"1", "6100", "2024/11/20", "gold"},
                                   {"2", "5200", "2024/3/7", "silver"},
                                   {"3", "4800", "2025/1/2", "bronze"},
                                   {"4", "-----", "---- / -- / --", "plain"},
                                   {"5", "-----", "---- / -- / --", "plain"},
                                   {"6", "-----", "---- / -- / --", "plain"},
                                   {"7", "-----", "---- / -- / --", "plain"}}));
  EXPECT_EQ(RowOf(*board->scoreItemThreeList[0]), (Row{"1", "3900", "2024/5/5", "gold"}));
  // The second place is silver even without a score, because the look depends on the rank alone.
  EXPECT_EQ(RowOf(*board->scoreItemThreeList[1]), (Row{"2", "-----", "---- / -- / --", "silver"}));
  // A filled row carries its score record; a placeholder row holds an empty optional.
  EXPECT_FALSE(board->scoreItemOneList[0]->dataScore == std::nullopt);
  EXPECT_EQ(board->scoreItemOneList[3]->dataScore, std::nullopt);

  // The tabs swap the pages.
  EXPECT_TRUE(board->mCard1->activeSelf());
  EXPECT_FALSE(board->mCard3->activeSelf());
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kBoard) + "/Panel/BtnThreeCard"));
  EXPECT_FALSE(board->mCard1->activeSelf());
  EXPECT_TRUE(board->mCard3->activeSelf());
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kBoard) + "/Panel/BtnOneCard"));
  EXPECT_TRUE(board->mCard1->activeSelf());

  // The board's reset asks first, for the score lists.
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kBoard) + "/Panel/BtnReset"));
  table.boot.harness.RunFrames(30);
  UITipStatisticsSure* sure = Open<UITipStatisticsSure>(table.boot, kSure);
  ASSERT_NE(sure, nullptr);
  // The same confirmation dialog as for the statistics, this time set to clear the score lists.
  EXPECT_FALSE(sure->isStatistics);
  EXPECT_EQ(Of(sure->mTextMessage), "Clear all best scores? This cannot be undone.");
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kSure) + "/Panel/BtnReset"));
  // Leaves time for the confirmation to close and for the board to fill its rows again, one per
  // frame.
  table.boot.harness.RunFrames(40);
  EXPECT_TRUE(s.GetDataScoreOneSave().empty());
  EXPECT_TRUE(s.GetDataScoreThreeSave().empty());
  // The cleared list is saved as an empty array; its key is not removed.
  EXPECT_EQ(table.Stored(DataStatistics::keyDataScoreOne), "[]");
  EXPECT_EQ(s.Mode2winTimes(), 1) << "the statistics stay";
  EXPECT_NE(table.boot.harness.Find(kBoard), nullptr);
  EXPECT_EQ(RowOf(*board->scoreItemOneList[0]), (Row{"1", "-----", "---- / -- / --", "gold"}));
  EXPECT_EQ(RowOf(*board->scoreItemThreeList[0]), (Row{"1", "-----", "---- / -- / --", "gold"}));

  // Closing the board leaves the table.
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kBoard) + "/Panel/BtnClose"));
  table.boot.harness.RunFrames(30);
  EXPECT_EQ(table.boot.harness.Find(kBoard), nullptr);
  EXPECT_TRUE(table.boot.game()->IsShow());
}

TEST(StatisticsFlow, RefreshAfterResetDataTouchesOnlyTheDialogThatIsOpen) {
  Table table;
  ASSERT_TRUE(table.Boot());
  UIControl* control = table.boot.control();
  // Nothing open: nothing to do, and no dialog appears.
  control->RefreshAfterResetData(true);
  control->RefreshAfterResetData(false);
  table.boot.harness.RunFrames(2);
  EXPECT_EQ(table.boot.harness.Find(kStatistics), nullptr);
  EXPECT_EQ(table.boot.harness.Find(kBoard), nullptr);

  control->ShowTipStatistics(false);
  table.boot.harness.RunFrames(5);
  UITipStatistics* tip = control->uiTipStatistics.Get();
  ASSERT_NE(tip, nullptr);
  // The record changes while the dialog is open, but the dialog does not follow by itself. That
  // makes it visible which of the two refresh calls below really fills the texts.
  DataStatistics::Instance()->WinBattle(true, 10, 20, 30);
  control->RefreshAfterResetData(false);
  EXPECT_EQ(Of(tip->Mode2GamePlayed), "0") << "a score reset leaves the statistics texts alone";
  // True means the statistics were reset, so the open statistics dialog reads the record again; 30
  // seconds then shows as "00:30".
  control->RefreshAfterResetData(true);
  EXPECT_EQ(Of(tip->Mode2GamePlayed), "1");
  EXPECT_EQ(Of(tip->Mode2BestTime), "00:30");

  // A second call of an opener while its dialog is open is ignored.
  control->ShowTipStatistics(false);
  table.boot.harness.RunFrames(2);
  // The same pointer shows that the first dialog was kept; the count on the next line also rules
  // out a second one that the control does not refer to.
  EXPECT_EQ(control->uiTipStatistics.Get(), tip);
  EXPECT_EQ(table.boot.harness.Find("CanvasFloat")->GetComponentsInChildren<UITipStatistics>().size(), 1u);
}

TEST(StatisticsFlow, StatisticsSurviveARestart) {
  std::vector<std::pair<std::string, std::string>> records;
  {
    // The inner scope ends the first game completely before the second boots, so only the copied
    // record texts carry anything over.
    Table first;
    ASSERT_TRUE(first.Boot());
    GameStatistics::Get()->WinBattle(false, 4100, 95, 130);
    GameStatistics::Get()->SetDataScoreSave(2024, 6, 15, 4100, true);
    GameStatistics::Get()->LoseBattle(true);
    for (const char* key :
         {DataStatistics::keyData, DataStatistics::keyDataScoreOne, DataStatistics::keyDataScoreThree})
      records.emplace_back(key, *first.Stored(key));
  }
  Table second;
  ASSERT_TRUE(second.Boot(records));
  const DataStatistics& s = *DataStatistics::Instance();
  // One one-card win and one three-card loss were played, so two games, one win and a ratio of 1 /
  // 2 are expected, with the loss alone under Mode2.
  EXPECT_EQ(s.PlayTimes(), 2);
  EXPECT_EQ(s.WinTimes(), 1);
  EXPECT_EQ(s.AllwinRatio(), 0.5);
  EXPECT_EQ(s.Mode2playTimes(), 1);
  EXPECT_EQ(s.Mode1bestMoves(), 95);
  ASSERT_EQ(s.GetDataScoreOneSave().size(), 1u);
  EXPECT_EQ(s.GetDataScoreOneSave()[0], (DataScoreSave{2024, 6, 15, 4100}));
  // Goes through the dialog too, so the restored figures are checked as displayed and not just as
  // held in memory.
  UITipStatistics* tip = second.OpenStatisticsFromMenu();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Of(tip->AllWinRatio), "50%");
  EXPECT_EQ(Of(tip->Mode1BestTime), "02:10");
}

}  // namespace
