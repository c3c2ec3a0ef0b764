#pragma once

#include "game/foundation/GameEventNames.h"

// Constants and enumerations shared by the table, the screens and the stored records, with
// the names of the game's analytics events.
struct Define : GameEventNames {
  // Mode of the deal on the table; stored as its integer.
  enum class GameMode { normal = 0, daily = 1 };
  // State of one calendar day; stored as its integer.
  enum class DayState { isLock = 0, unLock = 1, isFinish = 2 };

  static constexpr int CardCount = 52;
  static constexpr int RankCount = 13;
  // Design screen in layout units.
  static constexpr float DesignWidth = 720;
  static constexpr float DesignHeight = 1280;
  // Screens narrower than this width / height ratio match the layout to their width.
  static constexpr float MatchWidthRatio = 0.5625f;
  // Displayed points per base point of a move.
  static constexpr int ScoreTimes = 20;
};
