#pragma once
// Card and pile codes as stored in the level tables and move records:
// card = (suit - 1) * 13 + (rank - 1), suits 1 spade, 2 heart, 3 club, 4 diamond.
// Inside the tools a suit is its 0-based index (0 spade .. 3 diamond), so colour is suit & 1.
#include <cstdint>

namespace levelgen {

constexpr int kCards = 52;
constexpr int kTableauCards = 28;
constexpr int kStockCards = 24;

constexpr int kStockPile = 0;
constexpr int kWastePile = 1;
constexpr int kFirstFoundationPile = 2;
constexpr int kFirstTableauPile = 6;

constexpr int SuitOf(int card) { return card / 13; }
constexpr int RankOf(int card) { return card % 13 + 1; }
constexpr int ColourOf(int card) { return (card / 13) & 1; }
constexpr int CardOf(int suit, int rank) { return suit * 13 + rank - 1; }
// True when `card` may lie on `onto` in the tableau: opposite colour, one rank lower.
constexpr bool FitsOn(int card, int onto) {
  return ColourOf(card) != ColourOf(onto) && RankOf(onto) == RankOf(card) + 1;
}

}  // namespace levelgen
