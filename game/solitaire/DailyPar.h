#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <utility>

// Par of the daily deals: the card moves of a short winning line found for each line of the daily
// table and each draw mode, kept in a side table next to it. Draws and recycles are free, as they
// are in DataMoveHistory::CardMoves, so the player's count and par measure the same thing.
class DailyPar {
 public:
  static constexpr const char* TablePath = "Level/DailyLevel.par";

  // The shipped table. Missing or damaged, it is logged once and no deal has a par: the daily
  // challenge plays on without one.
  static DailyPar Load();
  // A table from its text; `source` names it in the log line when the text is damaged.
  static DailyPar FromText(std::string_view text, std::string_view source);

  // Par of the daily deal at 0-based `level` (the index DataLevelCsv::GetDailyLevelData takes).
  std::optional<int> For(int level, bool drawThree) const;
  bool empty() const { return par_.empty(); }

 private:
  std::map<std::pair<int, bool>, int> par_;  // (0-based level, draw three) -> card moves
};
