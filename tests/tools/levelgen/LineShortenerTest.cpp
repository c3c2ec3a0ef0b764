/*
 * Checks that shortening a winning line leaves it winning and no longer than before. Besides the
 * solver's own line, it is given one with a known waste of two card moves, which has to come out
 * again. Replayer is the judge of whether a line wins.
 */
#include "tools/levelgen/LineShortener.h"

#include <gtest/gtest.h>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {
namespace {

using fixtures::SolvedLine;

// The line with one card moved away and straight back somewhere in it: two wasted card moves.
std::vector<CertMove> Padded(const Deal& deal, int draw, const std::vector<CertMove>& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const CertMove& m = line[i];
    // The move back needs a play slot to return to, and a card gone to the stock or waste is not
    // one to take back.
    if (!CardAnchor::IsPlaySlot(m.from) || m.to == kStockPile || m.to == kWastePile) continue;
    std::vector<CertMove> padded(line.begin(), line.begin() + static_cast<long>(i) + 1);
    // A move from A to B is followed by B to A and A to B again, which leaves the cards where they
    // were.
    padded.push_back({m.to, m.from, m.count});
    padded.push_back(m);
    padded.insert(padded.end(), line.begin() + static_cast<long>(i) + 1, line.end());
    // Going back can be against the rules at this point, so the first padding that still wins is
    // taken.
    if (Replayer::Replay(deal, draw, padded).won) return padded;
  }
  ADD_FAILURE() << "no move of the line can be undone and redone";
  return line;
}

TEST(LineShortener, ShortenedLinesStillWinAndNeverGrow) {
  for (int draw : {1, 3}) {
    Deal deal = fixtures::EasyRandom();
    std::vector<CertMove> line = SolvedLine(deal, draw);
    std::vector<CertMove> padded = Padded(deal, draw, line);
    struct Case {
      const char* name;
      std::vector<CertMove> input;
      int mostCardMoves;
    } cases[] = {
        {"solver's line", line, CardMoves(line)},
        {"line with a move undone and redone", padded, CardMoves(padded) - 2},
    };
    // For the padded line the limit is the length before padding, so returning it unchanged would
    // fail.
    for (const Case& c : cases) {
      ShortenOptions o;
      o.draw = draw;
      std::vector<CertMove> shorter = ShortenLine(deal, c.input, o);
      Replayer::Result r = Replayer::Replay(deal, draw, shorter);
      EXPECT_TRUE(r.won) << c.name << " draw " << draw << ": " << r.error;
      EXPECT_LE(CardMoves(shorter), c.mostCardMoves) << c.name << " draw " << draw;
    }
  }
}

TEST(LineShortener, LineThatDoesNotWinComesBackAsItIs) {
  Deal deal = fixtures::EasyRandom();
  std::vector<CertMove> line = SolvedLine(deal, 1);
  line.pop_back();
  EXPECT_EQ(ShortenLine(deal, line, ShortenOptions{}), line);
}

}  // namespace
}  // namespace levelgen
