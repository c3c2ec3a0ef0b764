#pragma once

// Card suits. Cards of the same colour have suits of the same parity.
struct CardSuit {
  static constexpr int SUIT_SPADE = 1;
  static constexpr int SUIT_HEART = 2;
  static constexpr int SUIT_CLUB = 3;
  static constexpr int SUIT_DIAMOND = 4;

  // Card code of a suit and rank: (suit - 1) * 13 + (rank - 1).
  static constexpr int ToCode(int suit, int rank) { return (suit - 1) * 13 + (rank - 1); }
  static constexpr int SuitOfCode(int uc) { return uc / 13 + 1; }
  static constexpr int RankOfCode(int uc) { return uc % 13 + 1; }
  static constexpr bool SameColor(int suitA, int suitB) { return suitA % 2 == suitB % 2; }
};
