/*
 * Numbers the thirteen piles 0 to 12 and sorts them into four types. Foundations hold codes 2 to 5
 * and tableau piles 6 to 12, so code minus first code gives the 0-based index.
 */
#pragma once

// Pile codes (stored in every move) and pile types.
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
};
