// The daily deals' par as the game reads it, and the player's card moves it is measured against.
#include "game/solitaire/DailyPar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/solitaire/DataLevelCsv.h"
#include "game/solitaire/DataMoveHistory.h"
#include "tests/game/solitaire/CertificateReplay.h"
#include "tests/game/solitaire/TableScene.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/ParTable.h"

namespace {

using engine::LogCapture;
using engine::LogChannel;

std::string ShippedText(const std::string& name) {
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(DailyPar, EntriesAreFoundByDealAndDrawMode) {
  // Line numbers in the file are 1-based; the game asks by 0-based deal.
  const DailyPar par = DailyPar::FromText("levelgen par 1\n1 1 1 0:1:1 1:2:1\n3 3 2 0:1:3 1:2:1 2:3:1\n", "test");
  EXPECT_EQ(par.For(0, false), 1);
  EXPECT_EQ(par.For(2, true), 2);
  EXPECT_EQ(par.For(0, true), std::nullopt);
  EXPECT_EQ(par.For(2, false), std::nullopt);
  EXPECT_EQ(par.For(1, false), std::nullopt);
  EXPECT_EQ(par.For(-1, false), std::nullopt);
}

TEST(DailyPar, DamagedTableGivesNoParAndSaysWhere) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {"", "test:1:"},
      {"1 1 1 1:2:1\n", "test:1:"},                               // no header
      {"levelgen par 1\n1 1 x 1:2:1\n", "test:2:"},               // par not a number
      {"levelgen par 1\n1 1 1 1:2:1\n2 1 5 1:2:1\n", "test:3:"},  // par unlike the line
      {"levelgen par 1\n1 1 1 1:2:1\n1 1 1 2:3:1\n", "test:3:"},  // a deal twice
      {"levelgen par 1\n1 2 1 1:2:1\n", "test:2:"},               // no such draw mode
  };
  for (const Case& c : cases) {
    LogCapture log;
    const DailyPar par = DailyPar::FromText(c.text, "test");
    EXPECT_TRUE(par.empty()) << c.text;
    EXPECT_EQ(par.For(0, false), std::nullopt) << c.text;
    EXPECT_EQ(log.Count(LogChannel::Error), 1u) << c.text;
    EXPECT_TRUE(log.Contains(LogChannel::Error, std::string("DailyPar: ") + c.where)) << c.text;
  }
}

// Every daily deal has a par in both modes, under the date the calendar deals it on.
TEST(DailyPar, ShippedTableCoversEveryDailyDeal) {
  table_test::SceneOptions options;
  options.shippedTables = true;
  table_test::TableScene scene(options);
  const DataLevelCsv* levels = DataLevelCsv::Instance();
  ASSERT_NE(levels, nullptr);
  ASSERT_EQ(levels->allDailyLevelData.size(), 12u * 31u);
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day)
      for (bool draw3 : {false, true}) {
        const std::optional<int> par = levels->GetDailyPar(DataLevelCsv::DailyLevelOf(month, day), draw3);
        ASSERT_TRUE(par) << month << "-" << day << (draw3 ? " draw three" : " draw one");
        EXPECT_GT(*par, 51) << month << "-" << day;  // every card reaches a foundation once at least
      }
}

// The par line of a deal, played on the real table through the player's input, wins, and the
// table counts exactly par card moves for it: the player's count and par measure the same thing.
TEST(DailyPar, ParLineWinsOnTheTableInParCardMoves) {
  std::string error;
  const std::optional<std::vector<levelgen::ParEntry>> entries =
      levelgen::ParTable::Parse(ShippedText("DailyLevel.par"), error);
  ASSERT_TRUE(entries) << error;
  const std::vector<levelgen::TableLine> table = levelgen::SplitTable(ShippedText("DailyLevel"));
  for (const int line : {1, 359}) {  // 1 January and 18 December
    for (const bool draw3 : {false, true}) {
      const std::string label = "DailyLevel line " + std::to_string(line) + (draw3 ? ", draw three" : ", draw one");
      SCOPED_TRACE(label);
      const levelgen::ParEntry* entry = nullptr;
      for (const levelgen::ParEntry& e : *entries)
        if (e.line == line && e.draw == (draw3 ? 3 : 1)) entry = &e;
      ASSERT_NE(entry, nullptr);
      const std::optional<levelgen::Deal> deal = levelgen::Deal::Parse(table[line - 1].text, error);
      ASSERT_TRUE(deal) << error;

      table_test::SceneOptions options;
      options.draw3 = draw3;
      options.tables["levelEasy"] = {table[line - 1].text};
      table_test::TableScene scene(options);
      scene.harness.engine().time().timeScale = 4;
      ASSERT_TRUE(scene.Deal(0, 4));
      EXPECT_EQ(table_test::CertificateReplay(scene, label).Play(*deal, entry->moves), "");
      EXPECT_EQ(DataMoveHistory::Instance()->CardMoves(), entry->par);
    }
  }
}

}  // namespace
