/*
 * Checks how level tables are split, parsed and turned into deals, first on the static helpers of
 * DataLevelCsv and then on a whole TableScene. Each scene gets its tables, window start and stored
 * record through SceneOptions before it is built, since the window is already chosen when the
 * constructor returns. The tests then compare the window, the log text and the card on the first
 * tableau pile with the line that should have been dealt. Levels of chapters 1 and 2 count from 1,
 * while daily and easy levels count from 0.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/screens/UIControl.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataLevelCsv.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using table_test::IdentityLine;
using table_test::LineOf;
using table_test::SceneOptions;
using table_test::TableScene;

// A deal that differs from line to line: the identity rotated by n.
std::string Rotated(int n) {
  std::vector<int> codes(52);
  // The first code is n % 52, and the first tableau pile gets just that card, so one look at the
  // pile tells which line was dealt.
  for (int i = 0; i < 52; ++i) codes[i] = (i + n) % 52;
  return LineOf(codes);
}

std::vector<std::string> Table(int lines) {
  std::vector<std::string> table;
  for (int i = 0; i < lines; ++i) table.push_back(Rotated(i));
  return table;
}

std::vector<int> Codes(const std::string& line) {
  std::vector<int> fields;
  // The result of ParseFields is dropped here, so this helper suits only lines that the tests
  // build themselves.
  DataLevelCsv::ParseFields(line, fields);
  return fields;
}

TEST(LevelLines, SplitDropsEmptyLinesAndCarriageReturns) {
  // The second line holds nothing but a carriage return and must vanish like a truly empty one;
  // otherwise it would take up a level number.
  EXPECT_EQ(DataLevelCsv::SplitLines("a\r\n\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(DataLevelCsv::SplitLines("\n\n"), std::vector<std::string>{});
}

TEST(LevelLines, FieldParsing) {
  struct Case {
    const char* line;
    bool ok;
    std::vector<int> fields;
  };
  // Blanks around a number and a leading sign are accepted. An empty field is refused even after
  // the last separator, and so are a letter, a fraction and a number too large for int.
  const Case cases[] = {
      {"1;2;3", true, {1, 2, 3}},   {" 4 ; +5;-6", true, {4, 5, -6}},
      {"1;;2", false, {}},          {"1;2;", false, {}},
      {"1;x;2", false, {}},         {"1.5;2", false, {}},
      {"99999999999;1", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> fields;
    EXPECT_EQ(DataLevelCsv::ParseFields(c.line, fields), c.ok) << c.line;
    // After a refused line the contents of fields are left open, so they are compared only on
    // success.
    if (c.ok) {
      EXPECT_EQ(fields, c.fields) << c.line;
    }
  }
}

TEST(LevelLines, OnlyAWholeDeckIsADeal) {
  std::vector<int> deck = Codes(IdentityLine());
  EXPECT_TRUE(DataLevelCsv::IsDeal(deck));
  std::vector<int> extra = deck;
  extra.push_back(7);  // fields after the 52nd are ignored
  EXPECT_TRUE(DataLevelCsv::IsDeal(extra));
  std::vector<int> repeated = deck;
  // Code 0 now appears twice and 51 not at all, while the length and the range of the codes are
  // still right. Only a check for duplicates can refuse this.
  repeated[51] = 0;
  EXPECT_FALSE(DataLevelCsv::IsDeal(repeated));
  std::vector<int> outside = deck;
  // Codes run from 0 to 51, so 52 is the first value outside the deck.
  outside[3] = 52;
  EXPECT_FALSE(DataLevelCsv::IsDeal(outside));
  EXPECT_FALSE(DataLevelCsv::IsDeal(std::vector<int>(deck.begin(), deck.end() - 1)));
}

TEST(LevelWindow, StartChosenAtRandomTakesTwoHundredLines) {
  SceneOptions options;
  // 4852 lines less a window of 200 give 4652 as the highest start, so the last line of the window
  // is 4651 + 200 = 4851, the last of the table.
  options.tables["level1"] = Table(4852);
  options.windowStart = 4652;  // the highest start of chapter 1
  TableScene scene(options);
  DataLevelCsv* levels = DataLevelCsv::Instance();
  EXPECT_EQ(levels->level1BeginLine, 4652);
  ASSERT_EQ(levels->allLevelData1.size(), 200u);
  EXPECT_EQ(levels->allLevelData1.front(), Rotated(4652));
  EXPECT_EQ(levels->allLevelData1.back(), Rotated(4851));
  // Level 1 is the first line of the window, not of the table, and it comes back already parsed
  // into codes.
  EXPECT_EQ(levels->GetLevelData(1, 1), Codes(Rotated(4652)));
  EXPECT_TRUE(scene.harness.log().Contains("level1BeginLine 4652"));
  EXPECT_EQ(levels->GetBeginLine(1), 4652);
  EXPECT_EQ(levels->GetBeginLine(4), 0);
  EXPECT_TRUE(scene.harness.log().Contains("retun beginline = 0"));
  // Without a record of an earlier chapter 1 game there is no 201st line.
  scene.harness.log().Clear();
  EXPECT_TRUE(levels->GetLevelData(201, 1).empty());
  EXPECT_TRUE(scene.harness.log().Contains("no stages"));
  EXPECT_TRUE(levels->GetLevelData(1, 3).empty());
}

TEST(LevelWindow, LastRunsDealIsAppendedAndReplayed) {
  SceneOptions options;
  options.tables["level1"] = Table(400);
  options.windowStart = 150;
  options.playingRecord =
      R"({"savedCardListUC":[],"savedCardFlip":[],"otherStatus":[],"isDraw3Card":false,"gameMode":0,)"
      R"("LastChapter":1,"LastLevel":7,"LastBeginLine":100})";
  TableScene scene(options);
  DataLevelCsv* levels = DataLevelCsv::Instance();
  // These are the 200 lines of the window plus the one appended for the replay, which thereby
  // becomes level 201.
  ASSERT_EQ(levels->allLevelData1.size(), 201u);
  EXPECT_EQ(levels->allLevelData1.back(), Rotated(106));
  EXPECT_TRUE(scene.harness.log().Contains("level1Data++"));

  // This run's window starts elsewhere, so the replay takes the appended line.
  ASSERT_TRUE(scene.game->ReplayGame());
  EXPECT_TRUE(scene.harness.log().Contains("no match last begin line"));
  EXPECT_TRUE(scene.harness.log().Contains("chapter= 1 level= 201"));
  // Line 106 is the identity rotated by 106 % 52 = 2: pile 1 holds code 2.
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{2});
  const DataGamePlayingSave& save = DataGamePlaying::Instance()->GetDataGamePlayingSave();
  // The replay is recorded under its new place: level 201 together with this run's start of 150.
  EXPECT_EQ(save.LastLevel, 201);
  EXPECT_EQ(save.LastBeginLine, 150);
}

TEST(LevelWindow, ReplayWithTheSameWindowDealsTheSameLevel) {
  SceneOptions options;
  options.tables["level1"] = Table(300);
  TableScene scene(options);
  ASSERT_TRUE(scene.Deal(5, 1));
  scene.harness.log().Clear();
  ASSERT_TRUE(scene.game->ReplayGame());
  EXPECT_TRUE(scene.harness.log().Contains("match last begin line"));
  // The text "match last begin line" is also part of "no match last begin line", so the check
  // above passes in both cases and only this one tells them apart.
  EXPECT_FALSE(scene.harness.log().Contains("no match"));
  EXPECT_TRUE(scene.harness.log().Contains("chapter= 1 level= 5"));
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{4});
}

TEST(LevelWindow, DailyModeTakesTheDailyLineWhateverTheChapter) {
  SceneOptions options;
  options.tables["DailyLevel"] = {Rotated(10), Rotated(11)};
  options.tables["levelEasy"] = {Rotated(20), Rotated(21)};
  TableScene scene(options);
  UIControl::gUIControl->gameMode = Define::GameMode::daily;
  // Level 1 takes the second daily line, because daily levels count from 0, and chapter 2 is
  // ignored.
  ASSERT_TRUE(scene.Deal(1, 2));
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{11});
  // Replays of daily and easy deals keep their level.
  ASSERT_TRUE(scene.game->ReplayGame());
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{11});
  // Daily mode overrides the chapter, so it has to be switched off before chapter 4 can reach the
  // easy table.
  UIControl::gUIControl->gameMode = Define::GameMode::normal;
  ASSERT_TRUE(scene.Deal(0, 4));
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), std::vector<int>{20});
}

TEST(LevelWindow, MalformedLinesAreNeverDealt) {
  std::vector<int> repeated = Codes(IdentityLine());
  repeated[10] = 11;
  std::vector<int> shortLine = Codes(IdentityLine());
  shortLine.pop_back();
  SceneOptions options;
  options.tables["level1"] = {IdentityLine(), LineOf(repeated), LineOf(shortLine), IdentityLine() + ";x"};
  TableScene scene(options);
  for (int level : {2, 3, 4}) {
    // The log is emptied for each level so that exactly one error can be demanded of each refused
    // deal.
    scene.harness.log().Clear();
    EXPECT_FALSE(scene.Deal(level, 1)) << level;
    EXPECT_FALSE(scene.game->isPlayingGame);
    EXPECT_EQ(scene.harness.log().Count(LogChannel::Error), 1u) << level;
    EXPECT_TRUE(scene.harness.log().Contains(
        LogChannel::Error, "line " + std::to_string(level - 1) + " (counting from 0) of Level/level1"));
    // A refused deal must leave no trace: no card in a pile, none on the table and no sound
    // played.
    for (UISlot* slot : scene.rule->AllSlots()) EXPECT_TRUE(slot->cardList.empty());
    for (UICard* card : scene.rule->allCards) EXPECT_EQ(card->GetPosition(), UICard::OffTable);
    EXPECT_TRUE(scene.Played().empty());
  }
  // A good line still deals afterwards, and a missing one says so.
  EXPECT_TRUE(scene.Deal(1, 1));
  EXPECT_FALSE(scene.Deal(9, 1));
  EXPECT_TRUE(scene.harness.log().Contains("no stages"));
}

TEST(LevelWindow, ShippedTablesDealAtBothEndsOfEveryWindow) {
  // 9023 is the highest start for chapter 2, whose window needs 9023 + 200 = 9223 lines.
  for (int start : {0, 9023}) {
    SceneOptions options;
    options.shippedTables = true;
    options.windowStart = start;  // chapter 1 clamps it to 4652
    TableScene scene(options);
    struct Deal {
      int level, chapter;
    };
    // Levels 1 and 200 are the two ends of a window. Chapter 4 has no window and counts from 0.
    for (const Deal d : {Deal{1, 1}, Deal{200, 1}, Deal{1, 2}, Deal{200, 2}, Deal{0, 4}, Deal{5, 4}}) {
      SCOPED_TRACE(std::to_string(d.chapter) + "/" + std::to_string(d.level));
      EXPECT_TRUE(scene.Deal(d.level, d.chapter, false));
    }
    UIControl::gUIControl->gameMode = Define::GameMode::daily;
    EXPECT_TRUE(scene.Deal(0, 3, false));
    // Every month takes 31 lines, with month and day counted from 0: 11 * 31 + 30 = 371.
    EXPECT_TRUE(scene.Deal(11 * 31 + 30, 3, false));  // the 31st of December
    EXPECT_EQ(scene.harness.log().Count(LogChannel::Error), 0u);
  }
}

// A table shorter than its window's highest start says which table it is and still deals a
// whole window from the lines it has, instead of "no stages" for deals that should be there.
TEST(LevelWindow, ShortTableIsNamedAndItsWindowTakenFromTheLinesItHas) {
  SceneOptions options;
  options.tables["level1"] = Table(300);
  options.tables["level2"] = Table(120);
  options.windowStart = 4652;
  TableScene scene(options);
  DataLevelCsv* levels = DataLevelCsv::Instance();
  EXPECT_TRUE(scene.harness.log().Contains(
      LogChannel::Warning, "level table Level/level1 is short: 300 lines, where its deal window needs 4852"));
  EXPECT_TRUE(scene.harness.log().Contains(
      LogChannel::Warning, "level table Level/level2 is short: 120 lines, where its deal window needs 9223"));
  // 300 lines less a window of 200 leave 100 as the highest start. Table 2 has fewer than 200
  // lines, so its window starts at 0 and holds all 120.
  EXPECT_EQ(levels->level1BeginLine, 100);
  ASSERT_EQ(levels->allLevelData1.size(), 200u);
  EXPECT_EQ(levels->allLevelData1.back(), Rotated(299));
  EXPECT_TRUE(scene.Deal(200, 1));
  EXPECT_EQ(levels->level2BeginLine, 0);
  EXPECT_EQ(levels->allLevelData2.size(), 120u);
}

// A stored last deal far outside every table is reported, not added up past the largest int.
TEST(LevelWindow, LastDealBeyondEveryTableIsReported) {
  SceneOptions options;
  options.tables["level1"] = Table(400);
  // Start plus level less one would be 4294967293, about twice what an int can hold.
  options.playingRecord =
      R"({"savedCardListUC":[],"savedCardFlip":[],"otherStatus":[],"isDraw3Card":false,"gameMode":0,)"
      R"("LastChapter":1,"LastLevel":2147483647,"LastBeginLine":2147483647})";
  TableScene scene(options);
  // The count stays at 200 rather than 201, so no line was appended for a deal that cannot be
  // found.
  EXPECT_EQ(DataLevelCsv::Instance()->allLevelData1.size(), 200u);
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "last deal line 2147483646 is outside Level/level1"));
}

TEST(LevelWindow, MissingTableIsAnErrorAndGivesNoStages) {
  SceneOptions options;
  options.absent = {"levelEasy"};
  TableScene scene(options);
  DataLevelCsv* levels = DataLevelCsv::Instance();
  EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "Level/levelEasy"));
  // A missing table yields an empty deal, which callers must be ready for.
  EXPECT_TRUE(levels->GetEasyLevelData(0).empty());
  EXPECT_TRUE(scene.harness.log().Contains("no stages"));
}

}  // namespace
