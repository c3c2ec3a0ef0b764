// Deals of the shipped level tables, solved by levelgen and won again on the real table through
// the player's taps and drags, so the solver's rules and the game's rules cannot drift apart.
//
// CI replays the first and last line of every table and six fixed lines between them. For a
// larger run set CERTIFICATE_REPLAY_SAMPLE to the number of lines between them (or "all") and,
// optionally, CERTIFICATE_REPLAY_SEED to draw another sample; CERTIFICATE_REPLAY_LINES=118,182
// replays just those lines (1-based) of each table the filter selects:
//   CERTIFICATE_REPLAY_SAMPLE=200 build/default/tests/game/solitaire/test_game_solitaire
//       --gtest_filter='CertificateReplay/*'
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string_view>

#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/CertificateReplay.h"
#include "tests/game/solitaire/TableScene.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace {

using levelgen::CertMove;
using table_test::CertificateReplay;
using table_test::IdentityLine;
using table_test::SceneOptions;
using table_test::TableScene;

// The easy table holds the lines under test: it is read whole, with no window, and chapter 4
// deals its lines by 0-based position through the same deal as every other table.
constexpr int kEasyChapter = 4;
constexpr uint32_t kDefaultSample = 6;
constexpr uint32_t kDefaultSeed = 20261223;

const char* ModeName(bool draw3) { return draw3 ? "draw three" : "draw one"; }

// A count or seed from the environment; `all` stands for the word "all". A value that is not
// a number is said so and the default is kept.
uint32_t EnvNumber(const char* name, uint32_t fallback, uint32_t all) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  const std::string_view text(value);
  if (text == "all") return all;
  uint32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    std::fprintf(stderr, "%s=\"%s\" is not a number; using %u\n", name, value, fallback);
    return fallback;
  }
  return number;
}

// A seed of its own for each table, the same on every platform.
uint32_t TableSeed(uint32_t seed, std::string_view table) {
  for (const char c : table) seed = seed * 31 + static_cast<unsigned char>(c);
  return seed;
}

// Positions (0-based) of the first and the last line and `sample` distinct ones between them.
std::vector<int> SampleLines(int lines, uint32_t sample, uint32_t seed) {
  std::set<int> chosen{0, lines - 1};
  const int between = std::max(lines - 2, 0);
  if (sample >= static_cast<uint32_t>(between)) {
    for (int i = 1; i < lines - 1; ++i) chosen.insert(i);
  } else {
    std::mt19937 pick(seed);
    while (chosen.size() < sample + 2) chosen.insert(1 + static_cast<int>(pick() % static_cast<uint32_t>(between)));
  }
  return {chosen.begin(), chosen.end()};
}

// Positions (0-based) of the 1-based line numbers in a list such as "118,182"; numbers that
// are not lines of the table are said so and left out.
std::vector<int> ChosenLines(std::string_view list, const std::vector<levelgen::TableLine>& table) {
  std::vector<int> picked;
  while (!list.empty()) {
    const size_t comma = std::min(list.find(','), list.size());
    const std::string_view item = list.substr(0, comma);
    int number = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), number);
    if (ec == std::errc{} && end == item.data() + item.size() && number >= 1 &&
        number <= static_cast<int>(table.size())) {
      picked.push_back(number - 1);
    } else {
      std::fprintf(stderr, "CERTIFICATE_REPLAY_LINES: \"%.*s\" is not a line of this table\n",
                   static_cast<int>(item.size()), item.data());
    }
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return picked;
}

// A win within a position budget, so the certificate is the same on every machine and build.
// First the search the tables were made with, which won every line within 100,000 positions
// when they were made; a line it leaves open goes to the current search.
levelgen::SolveResult Solve(const levelgen::Deal& deal, int draw) {
  const levelgen::SolverOptions tables = levelgen::TableSolverOptions(draw, 100'000);
  levelgen::SolverOptions current;
  current.draw = draw;
  current.seconds = 1e9;
  current.maxStates = 400'000;
  levelgen::SolveResult result;
  for (const levelgen::SolverOptions& options : {tables, current}) {
    result = levelgen::Solver(options).Solve(deal);
    if (result.verdict == levelgen::Verdict::won) break;
  }
  return result;
}

struct TableCase {
  const char* table;
  bool draw3;
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.table << ", " << ModeName(c.draw3); }

class ShippedTable : public testing::TestWithParam<TableCase> {};

TEST_P(ShippedTable, SampledLinesAreWonThroughTheGamesRules) {
  const TableCase& param = GetParam();
  const int draw = param.draw3 ? 3 : 1;
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + param.table, std::ios::binary);
  ASSERT_TRUE(file) << param.table;
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<levelgen::TableLine> table = levelgen::SplitTable(text.str());
  ASSERT_FALSE(table.empty()) << param.table;

  const uint32_t sample = EnvNumber("CERTIFICATE_REPLAY_SAMPLE", kDefaultSample, static_cast<uint32_t>(table.size()));
  const uint32_t seed = TableSeed(EnvNumber("CERTIFICATE_REPLAY_SEED", kDefaultSeed, kDefaultSeed), param.table);
  std::vector<int> picked = SampleLines(static_cast<int>(table.size()), sample, seed);
  if (const char* lines = std::getenv("CERTIFICATE_REPLAY_LINES"); lines && *lines) picked = ChosenLines(lines, table);
  SceneOptions options;
  options.draw3 = param.draw3;
  for (int position : picked) options.tables["levelEasy"].push_back(table[position].text);
  TableScene scene(options);
  // The table plays at four times its speed: every animation still runs to its end before the
  // next move, in a quarter of the frames, and no rule depends on how finely time is cut.
  scene.harness.engine().time().timeScale = 4;

  for (size_t k = 0; k < picked.size(); ++k) {
    const levelgen::TableLine& line = table[picked[k]];
    const std::string label =
        std::string(param.table) + " line " + std::to_string(line.number) + ", " + ModeName(param.draw3);
    SCOPED_TRACE(label);
    std::string error;
    const std::optional<levelgen::Deal> deal = levelgen::Deal::Parse(line.text, error);
    ASSERT_TRUE(deal) << error;
    const levelgen::SolveResult solved = Solve(*deal, draw);
    if (solved.verdict != levelgen::Verdict::won) {
      ADD_FAILURE() << label << ": the solver gives " << levelgen::VerdictName(solved.verdict) << " within its budget";
      continue;
    }
    // The tool's own replay first: a certificate it rejects is the tool's fault, not the game's.
    const levelgen::Replayer::Result checked = levelgen::Replayer::Replay(*deal, draw, solved.moves);
    EXPECT_TRUE(checked.won) << label << ": levelgen's replayer rejects the certificate: " << checked.error;

    ASSERT_TRUE(scene.Deal(static_cast<int>(k), kEasyChapter)) << label;
    EXPECT_EQ(CertificateReplay(scene, label).Play(*deal, solved.moves), "");
  }
}

INSTANTIATE_TEST_SUITE_P(CertificateReplay, ShippedTable,
                         testing::Values(TableCase{"level1", false}, TableCase{"level1", true},
                                         TableCase{"level2", false}, TableCase{"level2", true},
                                         TableCase{"DailyLevel", false}, TableCase{"DailyLevel", true},
                                         TableCase{"levelEasy", false}, TableCase{"levelEasy", true}),
                         [](const testing::TestParamInfo<TableCase>& info) {
                           return std::string(info.param.table) + (info.param.draw3 ? "_DrawThree" : "_DrawOne");
                         });

// The points the replay expects are the written rules, not whatever the game does.
TEST(CertificateReplay, ExpectsTheRulesPointsAndTurnedCards) {
  using table_test::CertificateTable;
  using table_test::ModelCard;
  constexpr int S = 1, H = 2, C = 3, D = 4;
  auto up = [](int suit, int rank) { return ModelCard{(suit - 1) * 13 + rank - 1, true}; };
  auto down = [](int suit, int rank) { return ModelCard{(suit - 1) * 13 + rank - 1, false}; };
  std::vector<std::vector<ModelCard>> piles(CertificateTable::kPiles);
  piles[0] = {down(D, 9)};          // stock
  piles[1] = {up(D, 2), up(S, 2)};  // waste, 2 of spades on top
  piles[2] = {up(S, 1)};            // foundations
  piles[3] = {up(H, 1)};
  piles[6] = {down(D, 5), up(H, 7), up(S, 6), up(H, 5)};  // a run on a face-down card
  piles[7] = {up(C, 8)};
  piles[8] = {up(S, 13)};              // a king alone
  piles[9] = {down(C, 4), up(D, 13)};  // a king on a face-down card
  piles[10] = {up(H, 3)};
  const CertificateTable table(piles);
  struct Case {
    const char* name;
    CertMove move;
    int points;
    bool exposes;
  };
  for (const Case& c : std::vector<Case>{
           {"a whole face-up run", {6, 7, 3}, 5, true},
           {"part of a run", {6, 7, 2}, 0, false},
           {"a lone king to an empty pile", {8, 11, 1}, 0, false},
           {"a king off a face-down card", {9, 11, 1}, 5, true},
           {"waste to tableau", {1, 10, 1}, 5, false},
           {"waste to foundation", {1, 2, 1}, 10, false},
           {"tableau to foundation", {10, 3, 1}, 10, false},
           {"foundation to tableau", {2, 10, 1}, -10, false},
           {"foundation to foundation", {3, 4, 1}, 0, false},
           {"a draw", {0, 1, 1}, 0, false},
           {"a recycle", {1, 0, 2}, 0, false},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.Points(c.move), c.points);
    EXPECT_EQ(table.Exposes(c.move), c.exposes);
  }
}

// Found by the replay: while a card turns over, one of its halves is folded to zero width, and
// the touch test then takes that half for a rect around the middle of the screen, so a tap on
// the middle column's card played the turning card instead.
TEST(CertificateReplay, ACardTurningOverTakesNoTapFromTheMiddleColumn) {
  constexpr int S = 1, H = 2, C = 3, D = 4;
  auto code = [](int suit, int rank) { return (suit - 1) * 13 + rank - 1; };
  TableScene scene;
  table_test::Layout layout;
  layout.play[0] = {code(S, 9)};
  // The ace lies on a face-down card, drawn after the middle column (where it lies does not
  // matter: a flat half answers for the middle of the screen wherever its card is).
  layout.play[6] = {code(H, 5), code(S, 1)};
  layout.faceDown[6] = 1;
  // Six cards: the top one's grip lies near the middle of the screen.
  layout.play[3] = {code(C, 13), code(D, 12), code(C, 11), code(D, 10), code(C, 9), code(D, 8)};
  scene.Arrange(layout);
  scene.TapCard(code(S, 1));  // up it goes, and the 5 of hearts starts turning over
  // Its back folds flat in the first 0.1 s, its front opens in the next: tap in between.
  scene.harness.RunFrames(5);
  ASSERT_EQ(scene.Card(code(H, 5))->mCardBackScale->localScale().x, 0.0f);
  engine::Node* eight = scene.Card(code(D, 8))->node();
  engine::Node* hit = scene.driver.ui().HitTest(scene.PixelOfCard(code(D, 8)));
  EXPECT_TRUE(hit == eight || (hit && hit->IsChildOf(eight))) << (hit ? hit->name() : "nothing");
  scene.TapCard(code(D, 8));  // the 8 of diamonds belongs on the 9 of spades
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(scene.Codes(scene.rule->playSlot[0]), (std::vector<int>{code(S, 9), code(D, 8)}));
  EXPECT_EQ(scene.Codes(scene.rule->winSlot[0]), std::vector<int>{code(S, 1)});
}

// The replay itself must catch a certificate the game does not follow, at the move that goes
// wrong, and say where.
TEST(CertificateReplay, NamesTheFirstMoveTheGameDoesNotFollow) {
  // On the identity line pile 1 holds the ace of spades, pile 5 ends in the 2 of hearts, pile 7
  // in the 2 of clubs, and the stock's top three are the king, queen and jack of diamonds.
  struct Case {
    const char* name;
    bool draw3;
    std::vector<CertMove> moves;
    std::string failure;  // what the message says after the label
  };
  const std::vector<Case> cases = {
      {"an ace onto a black two", false, {{6, 12, 1}}, ", move 1 of 1 (6:12:1): the game refused the drag"},
      {"a three into an empty pile", false, {{6, 2, 1}, {7, 6, 1}}, ", move 2 of 2 (7:6:1): the game refused the drag"},
      {
          "one card drawn in draw three",
          true,
          {{0, 1, 1}},
          ", move 1 of 1 (0:1:1): the stock holds",
      },
      {"legal moves that stop short",
       false,
       {{6, 10, 1}, {0, 1, 1}},
       ": every move was played, but the foundations are not full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneOptions options;
    options.tables["levelEasy"] = {IdentityLine()};
    options.draw3 = c.draw3;
    TableScene scene(options);
    ASSERT_TRUE(scene.Deal(0, kEasyChapter));
    std::string error;
    const std::optional<levelgen::Deal> deal = levelgen::Deal::Parse(IdentityLine(), error);
    ASSERT_TRUE(deal) << error;
    const std::string label = std::string("identity line, ") + ModeName(c.draw3);
    const std::string failure = CertificateReplay(scene, label).Play(*deal, c.moves);
    EXPECT_EQ(failure.substr(0, label.size() + c.failure.size()), label + c.failure) << failure;
  }
}

}  // namespace
