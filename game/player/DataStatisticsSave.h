#pragma once

#include <limits>
#include <string>

#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordRange.h"

// The statistics record, stored under "DataStatistics". A default-made record holds the
// values of a new player (999 moves and 3599 seconds mean "no win yet"); a stored text that
// lacks a member falls back to these too.
class DataStatisticsSave {
 public:
  static constexpr int NoBestMoves = 999;
  static constexpr int NoBestTimes = 3599;

  bool isRated = false;
  int playtimes = 0;  // lifetime games, wins and losses; kept by the statistics reset
  int wintimes = 0;   // lifetime wins; kept by the statistics reset
  int Allplaytimes = 0;
  int Allwintimes = 0;
  double Allwinratio = 0;
  int Allbestmoves = NoBestMoves;
  int Allbesttimes = NoBestTimes;
  int Allbestscore = 0;
  int Mode1playtimes = 0;  // mode 1: one-card draw
  int Mode1wintimes = 0;
  double Mode1winratio = 0;
  int Mode1bestmoves = NoBestMoves;
  int Mode1besttimes = NoBestTimes;
  int Mode1bestscore = 0;
  int Mode2playtimes = 0;  // mode 2: three-card draw
  int Mode2wintimes = 0;
  double Mode2winratio = 0;
  int Mode2bestmoves = NoBestMoves;
  int Mode2besttimes = NoBestTimes;
  int Mode2bestscore = 0;
  int dailyTimes = 0;
  int undoTimes = 0;
  int hintsTimes = 0;
  int replayTimes = 0;

  QB_FIELDS(isRated, playtimes, wintimes, Allplaytimes, Allwintimes, Allwinratio, Allbestmoves, Allbesttimes,
            Allbestscore, Mode1playtimes, Mode1wintimes, Mode1winratio, Mode1bestmoves, Mode1besttimes, Mode1bestscore,
            Mode2playtimes, Mode2wintimes, Mode2winratio, Mode2bestmoves, Mode2besttimes, Mode2bestscore, dailyTimes,
            undoTimes, hintsTimes, replayTimes)

  // Counts are not negative and wins never outnumber games; a best figure is one of a game.
  // The "All" counts are not checked against the modes' sums: every game sets them again.
  std::string RangeProblem() const {
    constexpr int kMax = std::numeric_limits<int>::max();
    return FirstOutOfRange({
        {"playtimes", playtimes, 0, kMax},           {"wintimes", wintimes, 0, playtimes},
        {"Allplaytimes", Allplaytimes, 0, kMax},     {"Allwintimes", Allwintimes, 0, Allplaytimes},
        {"Mode1playtimes", Mode1playtimes, 0, kMax}, {"Mode1wintimes", Mode1wintimes, 0, Mode1playtimes},
        {"Mode2playtimes", Mode2playtimes, 0, kMax}, {"Mode2wintimes", Mode2wintimes, 0, Mode2playtimes},
        {"Allbestmoves", Allbestmoves, 0, kMax},     {"Allbesttimes", Allbesttimes, 0, kMax},
        {"Allbestscore", Allbestscore, 0, kMax},     {"Mode1bestmoves", Mode1bestmoves, 0, kMax},
        {"Mode1besttimes", Mode1besttimes, 0, kMax}, {"Mode1bestscore", Mode1bestscore, 0, kMax},
        {"Mode2bestmoves", Mode2bestmoves, 0, kMax}, {"Mode2besttimes", Mode2besttimes, 0, kMax},
        {"Mode2bestscore", Mode2bestscore, 0, kMax}, {"dailyTimes", dailyTimes, 0, kMax},
        {"undoTimes", undoTimes, 0, kMax},           {"hintsTimes", hintsTimes, 0, kMax},
        {"replayTimes", replayTimes, 0, kMax},
    });
  }
};
