#include "tools/levelgen/Replayer.h"

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"

namespace levelgen {
namespace {

std::vector<CertMove> Moves(std::initializer_list<CertMove> m) { return m; }

// Replays `moves` and reports the index of the first rejected move (-1 when all were legal).
int FirstRejected(int draw, const std::vector<CertMove>& moves) {
  return Replayer::Replay(fixtures::Identity(), draw, moves).failedMove;
}

TEST(Replayer, DrawThreeTakesWhatIsLeftAndRecyclingKeepsTheOrder) {
  // Identity deal, draw three: the third draw shows the 5 of diamonds, which goes on the 6 of
  // spades; that leaves 23 cards in stock and waste, so the last draw of the next pass takes two.
  std::vector<CertMove> moves = {{0, 1, 3}, {0, 1, 3}, {0, 1, 3}, {1, 8, 1}};
  for (int i = 0; i < 5; ++i) moves.push_back({0, 1, 3});
  moves.push_back({1, 0, 23});
  for (int i = 0; i < 7; ++i) moves.push_back({0, 1, 3});
  EXPECT_EQ(FirstRejected(3, moves), -1);

  std::vector<CertMove> three = moves;
  three.push_back({0, 1, 3});
  EXPECT_EQ(FirstRejected(3, three), static_cast<int>(moves.size()));
  std::vector<CertMove> two = moves;
  two.push_back({0, 1, 2});
  two.push_back({0, 1, 1});  // the stock is empty now
  EXPECT_EQ(FirstRejected(3, two), static_cast<int>(moves.size()) + 1);

  // After the recycle the stock deals in the old order, less the card that was played: the fourth
  // draw ends on the ace of diamonds, which may go up.
  std::vector<CertMove> order = {{0, 1, 3}, {0, 1, 3}, {0, 1, 3}, {1, 8, 1}};
  for (int i = 0; i < 5; ++i) order.push_back({0, 1, 3});
  order.push_back({1, 0, 23});
  for (int i = 0; i < 4; ++i) order.push_back({0, 1, 3});
  order.push_back({1, 2, 1});
  EXPECT_EQ(FirstRejected(3, order), -1);
}

TEST(Replayer, RecycleNeedsAnEmptyStockAndTheWholeWaste) {
  EXPECT_EQ(FirstRejected(1, Moves({{0, 1, 1}, {1, 0, 1}})), 1);  // stock still full
  std::vector<CertMove> all(24, CertMove{0, 1, 1});
  all.push_back({1, 0, 23});
  EXPECT_EQ(FirstRejected(1, all), 24);
  all.back().count = 24;
  EXPECT_EQ(FirstRejected(1, all), -1);
}

TEST(Replayer, TableauAndFoundationRules) {
  struct Case {
    const char* what;
    std::vector<CertMove> moves;
    int rejected;
  } cases[] = {
      // The ace of spades goes up, the king of diamonds from the stock fills its empty pile.
      {"king to empty pile", {{6, 2, 1}, {0, 1, 1}, {1, 6, 1}}, -1},
      {"only a king to an empty pile", {{6, 2, 1}, {12, 6, 1}}, 1},
      {"red two on black three turns up the ace of hearts", {{10, 7, 1}, {10, 3, 1}}, -1},
      {"face-down cards do not move", {{7, 8, 2}}, 0},
      {"same colour refused", {{11, 12, 1}}, 0},
      {"foundation card back onto the red two", {{6, 2, 1}, {2, 10, 1}}, -1},
      {"foundation card back only where it fits", {{6, 2, 1}, {2, 7, 1}}, 1},
      {"two of spades needs its ace", {{10, 7, 1}, {7, 2, 1}}, 1},
      {"foundations take single cards", {{10, 7, 1}, {7, 2, 2}}, 1},
      {"waste card must exist", {{1, 6, 1}}, 0},
      {"nothing but a draw reaches the waste", {{6, 1, 1}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstRejected(1, c.moves), c.rejected) << c.what;
}

TEST(Replayer, UnfinishedGameIsNotWon) {
  Replayer::Result r = Replayer::Replay(fixtures::Identity(), 1, Moves({{6, 2, 1}}));
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.failedMove, -1);
  EXPECT_NE(r.error.find("foundations"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
