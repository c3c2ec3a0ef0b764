#pragma once
// The game's card and pile codes, as the tools use them. Inside the tools a suit is its 0-based
// index (0 spade .. 3 diamond), so colour is suit & 1 and a suit's cards are one 13-bit lane.
#include <cstdint>

#include "game/solitaire/CardCode.h"

namespace levelgen {

constexpr int kCards = Define::CardCount;
constexpr int kRanks = Define::RankCount;
constexpr int kSuits = CardSuit::SuitCount;
constexpr int kTableauPiles = CardAnchor::TableauCount;
constexpr int kTableauCards = CardAnchor::TableauDealCount;
constexpr int kStockCards = kCards - kTableauCards;

constexpr int kStockPile = CardAnchor::DECK_SLOT_UC;
constexpr int kWastePile = CardAnchor::DRAW_SLOT_UC;
constexpr int kFirstFoundationPile = CardAnchor::WIN_SLOT1_UC;
constexpr int kFirstTableauPile = CardAnchor::PLAY_SLOT1_UC;

constexpr int SuitOf(int card) { return CardSuit::SuitOfCode(card) - 1; }
constexpr int RankOf(int card) { return CardSuit::RankOfCode(card); }
constexpr int ColourOf(int card) { return SuitOf(card) & 1; }
constexpr int CardOf(int suit, int rank) { return CardSuit::ToCode(suit + 1, rank); }
// True when `card` may lie on `onto` in the tableau: opposite colour, one rank lower.
constexpr bool FitsOn(int card, int onto) {
  return ColourOf(card) != ColourOf(onto) && RankOf(onto) == RankOf(card) + 1;
}

static_assert(CardOf(3, kRanks) == kCards - 1 && SuitOf(CardOf(2, 5)) == 2 && RankOf(CardOf(2, 5)) == 5);

}  // namespace levelgen
