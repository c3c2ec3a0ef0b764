#pragma once

#include "game/solitaire/Define.h"

// Card and pile codes: the integers that name a card or a pile in every move, stored record and
// level table. Free of the engine so the level tools share it.

// Card suits. A card's code is (suit - 1) * 13 + (rank - 1), so codes 0-12 are the spades ace
// to king, 13-25 the hearts, 26-38 the clubs and 39-51 the diamonds. Cards of the same colour
// have suits of the same parity.
struct CardSuit {
  static constexpr int SUIT_SPADE = 1;
  static constexpr int SUIT_HEART = 2;
  static constexpr int SUIT_CLUB = 3;
  static constexpr int SUIT_DIAMOND = 4;
  static constexpr int SuitCount = 4;

  static constexpr int ToCode(int suit, int rank) { return (suit - 1) * Define::RankCount + (rank - 1); }
  static constexpr int SuitOfCode(int uc) { return uc / Define::RankCount + 1; }
  static constexpr int RankOfCode(int uc) { return uc % Define::RankCount + 1; }
  static constexpr bool SameColor(int suitA, int suitB) { return suitA % 2 == suitB % 2; }
  static constexpr bool SameColorCode(int ucA, int ucB) { return SameColor(SuitOfCode(ucA), SuitOfCode(ucB)); }
  static constexpr bool IsCard(int uc) { return uc >= 0 && uc < Define::CardCount; }
};

// Pile codes (stored in every move and saved game) and pile types.
struct CardAnchor {
  static constexpr int DECK_SLOT_UC = 0;
  static constexpr int DECK_SLOT_TYPE = 1;
  static constexpr int DRAW_SLOT_UC = 1;
  static constexpr int DRAW_SLOT_TYPE = 2;
  static constexpr int WIN_SLOT1_UC = 2;
  static constexpr int WIN_SLOT2_UC = 3;
  static constexpr int WIN_SLOT3_UC = 4;
  static constexpr int WIN_SLOT4_UC = 5;
  static constexpr int WIN_SLOT_TYPE = 3;
  static constexpr int PLAY_SLOT1_UC = 6;
  static constexpr int PLAY_SLOT2_UC = 7;
  static constexpr int PLAY_SLOT3_UC = 8;
  static constexpr int PLAY_SLOT4_UC = 9;
  static constexpr int PLAY_SLOT5_UC = 10;
  static constexpr int PLAY_SLOT6_UC = 11;
  static constexpr int PLAY_SLOT7_UC = 12;
  static constexpr int PLAY_SLOT_TYPE = 4;

  static constexpr int FoundationCount = 4;
  static constexpr int TableauCount = 7;
  static constexpr int PileCount = PLAY_SLOT7_UC + 1;
  // A deal line fills the tableau pile by pile, pile k (1-based) with k cards bottom first, and
  // its remaining entries form the stock, the last one on top.
  static constexpr int TableauDealCount = TableauCount * (TableauCount + 1) / 2;
  // Entry (0-based) of a deal line that becomes card index (bottom 0) of tableau pile i (0-based).
  static constexpr int DealEntry(int i, int index) { return i * (i + 1) / 2 + index; }

  // Code of foundation i and tableau pile i, both 0-based.
  static constexpr int WinSlotUC(int i) { return WIN_SLOT1_UC + i; }
  static constexpr int PlaySlotUC(int i) { return PLAY_SLOT1_UC + i; }
  static constexpr bool IsWinSlot(int uc) { return uc >= WIN_SLOT1_UC && uc <= WIN_SLOT4_UC; }
  static constexpr bool IsPlaySlot(int uc) { return uc >= PLAY_SLOT1_UC && uc <= PLAY_SLOT7_UC; }
  static constexpr bool IsPile(int uc) { return uc >= DECK_SLOT_UC && uc < PileCount; }
  // Type of a pile code; 0 for a code that names no pile.
  static constexpr int TypeOfPile(int uc) {
    if (uc == DECK_SLOT_UC) return DECK_SLOT_TYPE;
    if (uc == DRAW_SLOT_UC) return DRAW_SLOT_TYPE;
    if (IsWinSlot(uc)) return WIN_SLOT_TYPE;
    if (IsPlaySlot(uc)) return PLAY_SLOT_TYPE;
    return 0;
  }
};
