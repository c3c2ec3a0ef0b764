#pragma once

#include "game/foundation/RecordFields.h"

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
};
