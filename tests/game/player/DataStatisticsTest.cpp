// The statistics holder in the headless harness: the ratios and their rounding, wins and
// losses per draw mode, the two best-score lists, both resets, damaged records and what a
// later launch reads back.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/RecordJson.h"
#include "game/player/DataStatistics.h"
#include "game/foundation/GameAnalytics.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;
using engine::testing::Harness;
using Events = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kStatisticsKey = "DataStatistics";
constexpr const char* kOneKey = "DataScoreSaveOne";
constexpr const char* kThreeKey = "DataScoreSaveThree";

struct RecordingAnalytics : GameAnalytics {
  Events events;
  void SendEvent(const std::string& name, const std::string& value) override { events.emplace_back(name, value); }
};

// One launch of the game over the records a previous launch left; analytics recorded.
struct Launch {
  explicit Launch(const std::vector<std::pair<std::string, std::string>>& records = {}) : harness(Harness::Options{}) {
    for (const auto& [key, text] : records) harness.prefs().SetString(key, text);
    GameAnalytics::Set(&analytics);
  }
  ~Launch() { GameAnalytics::Set(nullptr); }
  std::optional<std::string> Stored(const char* key) { return harness.prefs().GetString(key); }
  std::vector<std::pair<std::string, std::string>> Records() {
    std::vector<std::pair<std::string, std::string>> records;
    for (const char* key : {kStatisticsKey, kOneKey, kThreeKey})
      if (std::optional<std::string> text = Stored(key)) records.emplace_back(key, *text);
    return records;
  }
  DataStatistics& Statistics() { return *DataStatistics::Instance(); }

  RecordingAnalytics analytics;
  Harness harness;
};

// The scores of a list, top to bottom, each with the day that tells equal scores apart.
std::vector<std::pair<int, int>> ScoresAndDays(const std::vector<DataScoreSave>& list) {
  std::vector<std::pair<int, int>> out;
  for (const DataScoreSave& e : list) out.emplace_back(e.score, e.day);
  return out;
}

TEST(DataStatistics, RatioDividesInSinglePrecisionAndRoundsHalvesToEven) {
  struct Case {
    int wins, played;
    double ratio;
  };
  // 1/8 and 3/8 are exact halves: to even. The fortieths fall on either side of a half in
  // single precision (1/40 is 0.025000000373 as a float, 0.025000000000000001 as a double),
  // so a double division or a half-up rounding gives the other answer.
  const Case cases[] = {{2, 3, 0.67},   {1, 8, 0.12},   {3, 8, 0.38},   {1, 40, 0.03}, {7, 40, 0.17},
                        {17, 40, 0.43}, {31, 40, 0.77}, {1, 2, 0.5},    {1, 1, 1.0},   {0, 7, 0.0},
                        {1, 3, 0.33},   {5, 6, 0.83},   {99, 100, 0.99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.played));
    EXPECT_EQ(DataStatistics::Ratio(c.wins, c.played), c.ratio);
  }
}

TEST(DataStatistics, NewPlayerRecordIsWrittenAtOnceInFieldOrder) {
  Launch launch;
  DataStatistics& s = launch.Statistics();
  EXPECT_EQ(s.AllbestMoves(), 999);
  EXPECT_EQ(s.Mode2bestTimes(), 3599);
  EXPECT_EQ(launch.Stored(kStatisticsKey),
            "{\"isRated\":false,\"playtimes\":0,\"wintimes\":0,\"Allplaytimes\":0,\"Allwintimes\":0,"
            "\"Allwinratio\":0.0,\"Allbestmoves\":999,\"Allbesttimes\":3599,\"Allbestscore\":0,"
            "\"Mode1playtimes\":0,\"Mode1wintimes\":0,\"Mode1winratio\":0.0,\"Mode1bestmoves\":999,"
            "\"Mode1besttimes\":3599,\"Mode1bestscore\":0,\"Mode2playtimes\":0,\"Mode2wintimes\":0,"
            "\"Mode2winratio\":0.0,\"Mode2bestmoves\":999,\"Mode2besttimes\":3599,\"Mode2bestscore\":0,"
            "\"dailyTimes\":0,\"undoTimes\":0,\"hintsTimes\":0,\"replayTimes\":0}");
  EXPECT_EQ(launch.Stored(kOneKey), "[]");
  EXPECT_EQ(launch.Stored(kThreeKey), "[]");
  EXPECT_TRUE(s.IsFirstPlay());
}

TEST(DataStatistics, WinsAndLossesCountPerModeWithTheFirstThreeGamesReported) {
  Launch launch;
  DataStatistics& s = launch.Statistics();

  s.WinBattle(false, 4100, 95, 130);
  EXPECT_EQ(s.Mode1playTimes(), 1);
  EXPECT_EQ(s.Mode1winTimes(), 1);
  EXPECT_EQ(s.Mode1winRatio(), 1.0);
  EXPECT_EQ(s.Mode1bestMoves(), 95);
  EXPECT_EQ(s.Mode1bestTimes(), 130);
  EXPECT_EQ(s.Mode1bestScore(), 4100);
  EXPECT_EQ(s.AllplayTimes(), 1);
  EXPECT_EQ(s.AllwinTimes(), 1);
  EXPECT_EQ(s.AllwinRatio(), 1.0);
  EXPECT_EQ(s.AllbestMoves(), 95);
  EXPECT_EQ(s.AllbestTimes(), 130);
  EXPECT_EQ(s.AllbestScore(), 4100);
  EXPECT_TRUE(s.IsFirstWin());
  // The other mode is untouched.
  EXPECT_EQ(s.Mode2playTimes(), 0);
  EXPECT_EQ(s.Mode2winRatio(), 0.0);
  EXPECT_EQ(s.Mode2bestMoves(), 999);
  EXPECT_EQ(s.Mode2bestTimes(), 3599);
  EXPECT_EQ(s.Mode2bestScore(), 0);

  s.LoseBattle(false);
  EXPECT_EQ(s.Mode1winRatio(), 0.5);
  EXPECT_EQ(s.AllwinRatio(), 0.5);
  EXPECT_EQ(s.PlayTimes(), 2);
  EXPECT_EQ(s.WinTimes(), 1);
  EXPECT_EQ(s.Mode1bestMoves(), 95) << "a loss leaves the bests alone";

  // A three-card win that beats the moves but not the time or score: each "All" best takes
  // the better of the two modes, not the last game's.
  s.WinBattle(true, 3000, 80, 200);
  EXPECT_EQ(s.Mode2winRatio(), 1.0);
  EXPECT_EQ(s.Mode1winRatio(), 0.5) << "only the game's own mode is recounted";
  EXPECT_EQ(s.AllwinRatio(), 0.67);
  EXPECT_EQ(s.AllbestMoves(), 80);
  EXPECT_EQ(s.AllbestTimes(), 130);
  EXPECT_EQ(s.AllbestScore(), 4100);
  EXPECT_FALSE(s.IsFirstWin());

  // A worse one-card win changes no best of its mode.
  s.WinBattle(false, 100, 150, 600);
  EXPECT_EQ(s.Mode1bestScore(), 4100);
  EXPECT_EQ(s.Mode1bestMoves(), 95);
  EXPECT_EQ(s.Mode1bestTimes(), 130);
  EXPECT_EQ(s.PlayTimes(), 4);
  EXPECT_EQ(s.WinTimes(), 3);

  EXPECT_EQ(launch.analytics.events, (Events{{"FirstGame", "win"}, {"SecondGame", "lose"}, {"ThirdGame", "win"}}))
      << "nothing from the fourth game on";

  // Every change was saved: a second launch over these records reads the same figures.
  const auto records = launch.Records();
  Launch next(records);
  DataStatistics& again = next.Statistics();
  EXPECT_EQ(again.PlayTimes(), 4);
  EXPECT_EQ(again.AllwinRatio(), 0.75);
  EXPECT_EQ(again.Mode2bestMoves(), 80);
  EXPECT_EQ(again.Mode1bestTimes(), 130);
  EXPECT_EQ(next.Stored(kStatisticsKey), records.front().second) << "a good record is read, not rewritten";
}

TEST(DataStatistics, BestListKeepsSevenHighestFirstAndEqualScoresInArrivalOrder) {
  Launch launch;
  DataStatistics& s = launch.Statistics();
  // The day tells the entries apart.
  s.SetDataScoreSave(2024, 6, 1, 500, true);
  s.SetDataScoreSave(2024, 6, 2, 700, true);
  s.SetDataScoreSave(2024, 6, 3, 700, true);
  s.SetDataScoreSave(2024, 6, 4, 300, true);
  EXPECT_EQ(ScoresAndDays(s.GetDataScoreOneSave()),
            (std::vector<std::pair<int, int>>{{700, 2}, {700, 3}, {500, 1}, {300, 4}}));
  EXPECT_TRUE(s.GetDataScoreThreeSave().empty()) << "the other draw mode has its own list";
  EXPECT_EQ(launch.Stored(kOneKey),
            "[{\"year\":2024,\"month\":6,\"day\":2,\"score\":700},{\"year\":2024,\"month\":6,\"day\":3,\"score\":700},"
            "{\"year\":2024,\"month\":6,\"day\":1,\"score\":500},{\"year\":2024,\"month\":6,\"day\":4,\"score\":300}]");

  for (int day = 5; day <= 7; ++day) s.SetDataScoreSave(2024, 6, day, 100 * day, true);  // 500, 600, 700
  EXPECT_EQ(ScoresAndDays(s.GetDataScoreOneSave()),
            (std::vector<std::pair<int, int>>{{700, 2}, {700, 3}, {700, 7}, {600, 6}, {500, 1}, {500, 5}, {300, 4}}));

  // A full list: a score that beats none (lower, or equal to the lowest) changes nothing and
  // writes nothing. The stored text is swapped for an equivalent one to see that it is kept.
  const std::string spaced = " " + *launch.Stored(kOneKey);
  launch.harness.prefs().SetString(kOneKey, spaced);
  for (int score : {299, 300}) {
    SCOPED_TRACE(score);
    s.SetDataScoreSave(2024, 6, 20, score, true);
    EXPECT_EQ(s.GetDataScoreOneSave().size(), 7u);
    EXPECT_EQ(s.GetDataScoreOneSave().back().score, 300);
    EXPECT_EQ(s.GetDataScoreOneSave().back().day, 4);
    EXPECT_EQ(launch.Stored(kOneKey), spaced);
  }

  // One above the lowest pushes the lowest out.
  s.SetDataScoreSave(2024, 6, 21, 650, true);
  EXPECT_EQ(ScoresAndDays(s.GetDataScoreOneSave()),
            (std::vector<std::pair<int, int>>{{700, 2}, {700, 3}, {700, 7}, {650, 21}, {600, 6}, {500, 1}, {500, 5}}));
  EXPECT_NE(launch.Stored(kOneKey), spaced);
  // A new best goes on top.
  s.SetDataScoreSave(2024, 7, 1, 9000, true);
  EXPECT_EQ(s.GetDataScoreOneSave().front().score, 9000);
  EXPECT_EQ(s.GetDataScoreOneSave().back().score, 500);
  EXPECT_EQ(s.GetDataScoreOneSave().back().day, 1) << "of two equal last entries the later one goes";

  s.SetDataScoreSave(2024, 7, 2, 1234, false);
  const auto records = launch.Records();
  Launch next(records);
  EXPECT_EQ(ScoresAndDays(next.Statistics().GetDataScoreThreeSave()), (std::vector<std::pair<int, int>>{{1234, 2}}));
  EXPECT_EQ(next.Statistics().GetDataScoreOneSave().size(), 7u);
}

TEST(DataStatistics, ResetsKeepWhatTheyKeep) {
  Launch launch;
  DataStatistics& s = launch.Statistics();
  s.WinBattle(false, 4100, 95, 130);
  s.WinBattle(true, 3000, 80, 200);
  s.LoseBattle(true);
  s.SetRated();
  s.SetDaily();
  s.SetUndo();
  s.SetHint();
  s.SetReplay();
  s.SetDataScoreSave(2024, 6, 1, 4100, true);
  s.SetDataScoreSave(2024, 6, 1, 3000, false);

  s.ResetData();
  // Everything the dialog shows is new again; the lifetime counters (they choose the easy
  // deals and unlock fish), the flag, the small counters and the best lists stay.
  DataStatisticsSave expected;
  expected.playtimes = 3;
  expected.wintimes = 2;
  expected.isRated = true;
  expected.dailyTimes = expected.undoTimes = expected.hintsTimes = expected.replayTimes = 1;
  EXPECT_EQ(RecordJson::ToText(s.dataSave), RecordJson::ToText(expected));
  EXPECT_EQ(launch.Stored(kStatisticsKey), RecordJson::ToText(expected)) << "and saved";
  EXPECT_EQ(s.GetDataScoreOneSave().size(), 1u);
  EXPECT_EQ(s.GetDataScoreThreeSave().size(), 1u);
  EXPECT_TRUE(s.IsFirstPlay());

  // After the reset a one-card loss recounts only its own ratio; three-card's stays 0.
  s.LoseBattle(false);
  EXPECT_EQ(s.Mode1winRatio(), 0.0);
  EXPECT_EQ(s.Mode2winRatio(), 0.0);
  EXPECT_EQ(s.PlayTimes(), 4);
  EXPECT_EQ(launch.analytics.events.size(), 3u) << "the reset does not restart the first-games events";

  const std::string statistics = *launch.Stored(kStatisticsKey);
  s.ResetDataScoreSave();
  EXPECT_TRUE(s.GetDataScoreOneSave().empty());
  EXPECT_TRUE(s.GetDataScoreThreeSave().empty());
  EXPECT_EQ(launch.Stored(kOneKey), "[]");
  EXPECT_EQ(launch.Stored(kThreeKey), "[]");
  EXPECT_EQ(launch.Stored(kStatisticsKey), statistics) << "the score reset keeps the statistics";
  EXPECT_EQ(s.Mode1playTimes(), 1);
}

TEST(DataStatistics, DamagedRecordsAreKeptAsideAndReplaced) {
  const std::string damaged = "{\"playtimes\":\"lots\"";
  Launch launch({{kStatisticsKey, damaged},
                 {kOneKey, "[{\"score\":\"high\"}]"},
                 {kThreeKey, "[{\"year\":2024,\"month\":1,\"day\":2,\"score\":800}]"}});
  DataStatistics& s = launch.Statistics();
  EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Error, "InitData exception = "));
  EXPECT_EQ(s.PlayTimes(), 0);
  EXPECT_EQ(s.AllbestMoves(), 999);
  EXPECT_EQ(launch.Stored("DataStatistics.corrupt"), damaged) << "what the player had is not thrown away";
  EXPECT_EQ(launch.Stored(kStatisticsKey)->rfind("{\"isRated\":false,\"playtimes\":0,", 0), 0u);
  // A damaged best list starts empty (kept aside too); the good one is read.
  EXPECT_TRUE(s.GetDataScoreOneSave().empty());
  EXPECT_EQ(launch.Stored("DataScoreSaveOne.corrupt"), "[{\"score\":\"high\"}]");
  EXPECT_EQ(launch.Stored(kOneKey), "[]");
  ASSERT_EQ(s.GetDataScoreThreeSave().size(), 1u);
  EXPECT_EQ(s.GetDataScoreThreeSave()[0].score, 800);
  s.WinBattle(false, 10, 10, 10);
  EXPECT_EQ(s.PlayTimes(), 1) << "the replaced record works as a new one";
}

// Numbers no game can have written make the record damaged before arithmetic on them can go
// wrong; each case is kept aside under the ".corrupt" key and the figures start anew.
TEST(DataStatistics, StoredNumbersOutOfRangeAreDamage) {
  struct Case {
    const char* key;
    std::string text;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {kStatisticsKey, "{\"playtimes\":-1}", "playtimes -1 is outside 0 to"},
      {kStatisticsKey, "{\"playtimes\":3,\"wintimes\":4}", "wintimes 4 is outside 0 to 3"},
      {kStatisticsKey, "{\"Mode2playtimes\":1,\"Mode2wintimes\":2}", "Mode2wintimes 2 is outside 0 to 1"},
      {kStatisticsKey, "{\"Allbesttimes\":-30}", "Allbesttimes -30"},
      {kStatisticsKey, "{\"undoTimes\":-2}", "undoTimes -2"},
      {kOneKey, "[{\"year\":2024,\"month\":14,\"day\":2,\"score\":800}]", "month 14 is outside 0 to 12"},
      {kThreeKey, "[{\"year\":2024,\"month\":1,\"day\":2,\"score\":-800}]", "score -800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Launch launch({{c.key, c.text}});
    DataStatistics& s = launch.Statistics();
    EXPECT_EQ(launch.Stored((std::string(c.key) + ".corrupt").c_str()), c.text);
    EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Error, c.reason));
    EXPECT_EQ(s.PlayTimes(), 0);
    EXPECT_TRUE(s.GetDataScoreOneSave().empty());
    EXPECT_TRUE(s.GetDataScoreThreeSave().empty());
  }
}

// Counts at the largest int stay there: no wrapped count is stored and deals go on.
TEST(DataStatistics, CountsSaturateAtTheLargestInt) {
  const std::string max = std::to_string(std::numeric_limits<int>::max());
  std::vector<std::pair<std::string, std::string>> records;
  {
    Launch launch({{kStatisticsKey, "{\"playtimes\":" + max + ",\"wintimes\":" + max + ",\"Mode1playtimes\":" + max +
                                        ",\"Mode1wintimes\":" + max + ",\"Mode2playtimes\":" + max +
                                        ",\"Mode2wintimes\":" + max + ",\"undoTimes\":" + max + "}"}});
    DataStatistics& s = launch.Statistics();
    s.WinBattle(false, 100, 90, 80);
    s.LoseBattle(true);
    s.SetUndo();
    for (int count : {s.PlayTimes(), s.WinTimes(), s.AllplayTimes(), s.AllwinTimes(), s.Mode1playTimes(),
                      s.Mode1winTimes(), s.Mode2playTimes(), s.UndoTimes()}) {
      EXPECT_EQ(count, std::numeric_limits<int>::max());
    }
    EXPECT_DOUBLE_EQ(s.AllwinRatio(), 1.0);
    EXPECT_EQ(s.Mode1bestMoves(), 90);
    records = launch.Records();
  }
  // What was stored reads back on the next launch.
  Launch next(records);
  EXPECT_EQ(next.Statistics().PlayTimes(), std::numeric_limits<int>::max());
}

TEST(DataStatistics, ShortOrEditedRecordsFallBackMemberByMember) {
  // A record from before some members existed, and a best list edited out of shape.
  Launch launch(
      {{kStatisticsKey, "{\"playtimes\":12,\"wintimes\":5,\"Mode1bestmoves\":90}"},
       {kOneKey,
        "[{\"year\":2024,\"month\":1,\"day\":1,\"score\":100},{\"year\":2024,\"month\":1,\"day\":2,\"score\":900},"
        "{\"year\":2024,\"month\":1,\"day\":3,\"score\":100},{\"year\":2024,\"month\":1,\"day\":4,\"score\":5},"
        "{\"year\":2024,\"month\":1,\"day\":5,\"score\":6},{\"year\":2024,\"month\":1,\"day\":6,\"score\":7},"
        "{\"year\":2024,\"month\":1,\"day\":7,\"score\":8},{\"year\":2024,\"month\":1,\"day\":8,\"score\":9}]"}});
  DataStatistics& s = launch.Statistics();
  EXPECT_EQ(s.PlayTimes(), 12);
  EXPECT_EQ(s.WinTimes(), 5);
  EXPECT_EQ(s.Mode1bestMoves(), 90);
  EXPECT_EQ(s.Mode2bestMoves(), 999);
  EXPECT_EQ(s.AllbestTimes(), 3599);
  EXPECT_FALSE(launch.harness.log().Contains("InitData exception"));
  EXPECT_EQ(ScoresAndDays(s.GetDataScoreOneSave()),
            (std::vector<std::pair<int, int>>{{900, 2}, {100, 1}, {100, 3}, {9, 8}, {8, 7}, {7, 6}, {6, 5}}));
  EXPECT_TRUE(launch.harness.log().Contains(LogChannel::Warning, "DataScoreSaveOne"));
}

}  // namespace
