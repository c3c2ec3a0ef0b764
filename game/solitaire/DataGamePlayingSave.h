#pragma once

#include <vector>

#include "game/foundation/RecordFields.h"
#include "game/solitaire/Define.h"

// The game in progress and the position of the last dealt line, one record.
struct DataGamePlayingSave {
  std::vector<std::vector<int>> savedCardListUC;  // 13 piles: stock, waste, tableau 1-7, foundations 1-4
  std::vector<std::vector<bool>> savedCardFlip;   // tableau 1-7: face up per card, bottom first
  std::vector<int> otherStatus;                   // moves, elapsed seconds, displayed score
  bool isDraw3Card = false;
  Define::GameMode gameMode = Define::GameMode::normal;
  int LastChapter = 0;
  int LastLevel = 0;
  int LastBeginLine = 0;

  DataGamePlayingSave() = default;
  DataGamePlayingSave(std::vector<std::vector<int>> cardListUC, std::vector<std::vector<bool>> cardFlip,
                      std::vector<int> other, bool isdrawthreecard, int lastchapter, int lastlevel, int lastbeginline)
      : savedCardListUC(std::move(cardListUC)),
        savedCardFlip(std::move(cardFlip)),
        otherStatus(std::move(other)),
        isDraw3Card(isdrawthreecard),
        LastChapter(lastchapter),
        LastLevel(lastlevel),
        LastBeginLine(lastbeginline) {}

  QB_FIELDS(savedCardListUC, savedCardFlip, otherStatus, isDraw3Card, gameMode, LastChapter, LastLevel, LastBeginLine)
};
