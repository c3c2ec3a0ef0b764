#pragma once
// Deals shared by the levelgen tests.
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/DealRandom.h"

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

}  // namespace levelgen::fixtures
