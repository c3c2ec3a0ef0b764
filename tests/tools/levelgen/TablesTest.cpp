// The shipped level tables: sizes the game's windows need, well-formed and distinct lines, and
// easy deals that the casual greedy player really wins. Winnability of every line is checked by
// `levelgen verify` (CI samples each table).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tools/levelgen/Deal.h"
#include "tools/levelgen/GreedyPlayer.h"

namespace levelgen {
namespace {

std::vector<Deal> Load(const std::string& name) {
  std::ifstream in(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<int> empty;
  std::vector<Deal> deals;
  for (const TableLine& l : SplitTable(text.str(), &empty)) {
    std::string error;
    auto d = Deal::Parse(l.text, error);
    EXPECT_TRUE(d) << name << ":" << l.number << ": " << error;
    if (d) deals.push_back(*d);
  }
  EXPECT_TRUE(empty.empty()) << name << " has empty lines";
  return deals;
}

TEST(LevelTables, SizesFormatAndNoRepeats) {
  struct Table {
    const char* name;
    size_t min, max;
  } tables[] = {
      {"level1", 4852, 1000000}, {"level2", 9223, 1000000}, {"DailyLevel", 372, 372}, {"levelEasy", 6, 1000000}};
  std::map<Deal::Cards, std::string> seen;
  for (const Table& t : tables) {
    std::vector<Deal> deals = Load(t.name);
    EXPECT_GE(deals.size(), t.min) << t.name;
    EXPECT_LE(deals.size(), t.max) << t.name;
    for (size_t i = 0; i < deals.size(); ++i) {
      auto [it, added] = seen.emplace(deals[i].cards, std::string(t.name) + ":" + std::to_string(i + 1));
      EXPECT_TRUE(added) << t.name << ":" << i + 1 << " repeats " << it->second;
    }
  }
}

TEST(LevelTables, EasyDealsAreWonByTheGreedyPlayer) {
  std::vector<Deal> easy = Load("levelEasy");
  for (size_t i = 0; i < easy.size(); ++i) {
    EXPECT_TRUE(GreedyPlayer::Play(easy[i], 1, nullptr)) << "levelEasy:" << i + 1 << " draw 1";
    EXPECT_TRUE(GreedyPlayer::Play(easy[i], 3, nullptr)) << "levelEasy:" << i + 1 << " draw 3";
  }
}

}  // namespace
}  // namespace levelgen
