#pragma once

#include <vector>

#include "game/foundation/RecordFields.h"
#include "game/solitaire/Define.h"

// The game in progress and the position of the last dealt line, one record.
struct DataGamePlayingSave {
  // Order of the piles in savedCardListUC; tableau flags in savedCardFlip follow tableau order.
  static constexpr size_t StockList = 0;
  static constexpr size_t WasteList = 1;
  static constexpr size_t FirstTableauList = 2;
  static constexpr size_t FirstFoundationList = 9;
  static constexpr size_t ListCount = 13;
  static constexpr size_t CounterCount = 3;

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
