#pragma once
// Deals shared by the levelgen tests.
#include <algorithm>
#include <vector>

#include "tools/levelgen/Deal.h"
#include "tools/levelgen/DealRandom.h"
#include "tools/levelgen/Solver.h"

namespace levelgen::fixtures {

// Card code from the game's suit (1 spade .. 4 diamond) and rank (1 ace .. 13 king).
constexpr int Code(int suit, int rank) { return (suit - 1) * 13 + rank - 1; }

// Codes 0..51 in order: tableau tops A♠, 3♠, 6♠, 10♠, 2♥, 8♥, 2♣; stock top K♦ (51).
inline Deal Identity() {
  Deal d;
  for (int i = 0; i < 52; ++i) d.cards[i] = static_cast<uint8_t>(i);
  return d;
}

// No legal move at all in either draw mode: the tops are the four kings and three fives with
// every ace, four, six and queen face down, and the stock holds only threes, sevens to jacks.
inline Deal Stuck() {
  int order[52];
  int n = 0;
  auto put = [&](int suit, int rank) { order[n++] = Code(suit, rank); };
  // Face-down cards, consumed pile by pile below.
  int down[21] = {Code(1, 1),  Code(2, 1),  Code(3, 1), Code(4, 1), Code(1, 4), Code(2, 4),  Code(3, 4),
                  Code(4, 4),  Code(1, 6),  Code(2, 6), Code(3, 6), Code(4, 6), Code(1, 12), Code(2, 12),
                  Code(3, 12), Code(4, 12), Code(4, 5), Code(1, 2), Code(2, 2), Code(3, 2),  Code(4, 2)};
  int tops[7] = {Code(1, 13), Code(2, 13), Code(3, 13), Code(4, 13), Code(1, 5), Code(3, 5), Code(2, 5)};
  int next = 0;
  for (int pile = 0; pile < 7; ++pile) {
    for (int k = 0; k < pile; ++k) order[n++] = down[next++];
    order[n++] = tops[pile];
  }
  for (int rank : {3, 7, 8, 9, 10, 11})
    for (int suit = 1; suit <= 4; ++suit) put(suit, rank);
  Deal d;
  for (int i = 0; i < 52; ++i) d.cards[i] = static_cast<uint8_t>(order[i]);
  return d;
}

// A random deal the solver wins in a few dozen positions in both modes.
inline Deal EasyRandom() {
  DealRandom r(DealRandom::StreamSeed(12345, 0));
  return r.Shuffle();
}

// Deals laid out by hand whose shortest winning lines are known: 52 card moves, one more, two more.
constexpr int kSpade = 1, kHeart = 2, kClub = 3, kDiamond = 4;

// A deal from its first tableau piles (bottom first, the last card face up) and its talon in
// drawing order; every other card of `rest` fills the remaining piles, highest ranks lowest, so
// that those piles never hold a card above a lower one of its suit.
inline Deal Laid(std::vector<std::vector<int>> piles, std::vector<int> rest, const std::vector<int>& talon) {
  std::sort(rest.begin(), rest.end(),
            [](int x, int y) { return RankOf(x) != RankOf(y) ? RankOf(x) > RankOf(y) : x < y; });
  size_t next = 0;
  while (piles.size() < kTableauPiles) {
    size_t size = piles.size() + 1;
    piles.emplace_back(rest.begin() + static_cast<long>(next), rest.begin() + static_cast<long>(next + size));
    next += size;
  }
  Deal d;
  int n = 0;
  for (size_t p = 0; p < piles.size(); ++p) {
    for (int c : piles[p]) d.cards[n++] = static_cast<uint8_t>(c);
  }
  for (auto it = talon.rbegin(); it != talon.rend(); ++it) d.cards[n++] = static_cast<uint8_t>(*it);
  return d;
}

// Cards of ranks [low, high] but those in `except`, ordered by rank, then suit.
inline std::vector<int> Ranks(int low, int high, const std::vector<int>& except = {}) {
  std::vector<int> out;
  for (int r = low; r <= high; ++r)
    for (int s = kSpade; s <= kDiamond; ++s)
      if (std::find(except.begin(), except.end(), Code(s, r)) == except.end()) out.push_back(Code(s, r));
  return out;
}

// Low cards in the tableau, nothing above a lower card of its suit; the high ones in the talon,
// rising, so that each comes round (in threes too) once the cards below it are up.
inline Deal StraightUp() { return Laid({}, Ranks(1, 7), Ranks(8, 13)); }

// The two of spades lies on its ace, and a red three lies ready for it.
inline Deal TwoOnItsAce() {
  const int three = Code(kHeart, 3), ace = Code(kSpade, 1), two = Code(kSpade, 2);
  return Laid({{three}, {ace, two}}, Ranks(1, 7, {three, ace, two}), Ranks(8, 13));
}

// The two of spades lies on its ace and both red threes are in the talon: one must first go onto
// the four of clubs, a move the lower bound does not see at the start.
inline Deal TwoWaitsForAPlace() {
  const int four = Code(kClub, 4), ace = Code(kSpade, 1), two = Code(kSpade, 2);
  const int hearts3 = Code(kHeart, 3), diamonds3 = Code(kDiamond, 3);
  const int spade8 = Code(kSpade, 8), heart8 = Code(kHeart, 8);
  std::vector<int> rest = Ranks(1, 7, {four, ace, two, hearts3, diamonds3});
  rest.push_back(spade8);
  rest.push_back(heart8);
  std::vector<int> talon{hearts3, diamonds3};
  for (int c : Ranks(8, 13, {spade8, heart8})) talon.push_back(c);
  return Laid({{four}, {ace, two}}, rest, talon);
}

// The solver's winning line for a deal, empty when it finds none within a few seconds.
inline std::vector<CertMove> SolvedLine(const Deal& deal, int draw) {
  SolverOptions o;
  o.draw = draw;
  o.seconds = 5;
  return Solver(o).Solve(deal).moves;
}

}  // namespace levelgen::fixtures
