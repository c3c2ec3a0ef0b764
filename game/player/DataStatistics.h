#pragma once

#include <optional>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/player/DataStatisticsSave.h"
#include "game/solitaire/DataScoreSave.h"

// The results of play: games played and won per draw mode, win ratios, best score, fewest
// moves and shortest time, the lifetime counters that choose deals and unlock fish, and the
// seven best scores of each draw mode. Loads its records when first touched and writes them
// after every change.
class DataStatistics : public Singleton<DataStatistics> {
 public:
  // The record keys.
  static constexpr const char* keyData = "DataStatistics";
  static constexpr const char* keyDataScoreOne = DataScoreSave::DataScoreSaveOneName;
  static constexpr const char* keyDataScoreThree = DataScoreSave::DataScoreSaveThreeName;

  DataStatisticsSave dataSave;                        // loaded on Awake
  std::vector<DataScoreSave> dataScoreSaveOneList;    // one-card draw, highest first
  std::vector<DataScoreSave> dataScoreSaveThreeList;  // three-card draw, highest first

  // The stored values.
  int PlayTimes() const { return dataSave.playtimes; }
  int WinTimes() const { return dataSave.wintimes; }
  int AllplayTimes() const { return dataSave.Allplaytimes; }
  int AllwinTimes() const { return dataSave.Allwintimes; }
  double AllwinRatio() const { return dataSave.Allwinratio; }
  int AllbestMoves() const { return dataSave.Allbestmoves; }
  int AllbestTimes() const { return dataSave.Allbesttimes; }
  int AllbestScore() const { return dataSave.Allbestscore; }
  int Mode1playTimes() const { return dataSave.Mode1playtimes; }
  int Mode1winTimes() const { return dataSave.Mode1wintimes; }
  double Mode1winRatio() const { return dataSave.Mode1winratio; }
  int Mode1bestMoves() const { return dataSave.Mode1bestmoves; }
  int Mode1bestTimes() const { return dataSave.Mode1besttimes; }
  int Mode1bestScore() const { return dataSave.Mode1bestscore; }
  int Mode2playTimes() const { return dataSave.Mode2playtimes; }
  int Mode2winTimes() const { return dataSave.Mode2wintimes; }
  double Mode2winRatio() const { return dataSave.Mode2winratio; }
  int Mode2bestMoves() const { return dataSave.Mode2bestmoves; }
  int Mode2bestTimes() const { return dataSave.Mode2besttimes; }
  int Mode2bestScore() const { return dataSave.Mode2bestscore; }
  int DailyTimes() const { return dataSave.dailyTimes; }
  int UndoTimes() const { return dataSave.undoTimes; }
  int HintTimes() const { return dataSave.hintsTimes; }
  int ReplayTimes() const { return dataSave.replayTimes; }
  bool isRated() const { return dataSave.isRated; }

  // Counts a won game of its draw mode with its final score, moves and seconds; saves.
  void WinBattle(bool isDraw3Card, int score, int move, int time);
  // Counts a lost (abandoned) game of its draw mode; saves.
  void LoseBattle(bool isDraw3Card);
  // Offers a score to the best list of one draw mode; saves both lists when the list changes.
  void SetDataScoreSave(int year, int month, int day, int score, bool isdrawone);
  // The best lists, highest first.
  const std::vector<DataScoreSave>& GetDataScoreOneSave() const { return dataScoreSaveOneList; }
  const std::vector<DataScoreSave>& GetDataScoreThreeSave() const { return dataScoreSaveThreeList; }
  // The statistics reset: every per-mode figure back to new; the lifetime counters, the
  // flags and the best lists stay. Saves.
  void ResetData();
  // Empties both best lists and saves them; the statistics stay.
  void ResetDataScoreSave();
  // The small counters and the rated flag; each saves.
  void SetRated();
  void SetDaily();
  void SetUndo();
  void SetHint();
  void SetReplay();
  // No game counted in either mode (since the last reset).
  bool IsFirstPlay() const { return dataSave.Allplaytimes == 0; }
  // Exactly one win counted in either mode.
  bool IsFirstWin() const { return dataSave.Allwintimes == 1; }
  // Write the statistics record; write both best lists.
  void Save();
  void SaveScore();

  // wins / played divided in single precision, widened, then rounded to two places with
  // halves to even: 2/3 gives 0.67, 1/8 gives 0.12. played must not be 0.
  static double Ratio(int wins, int played);

 protected:
  // Loads the three records; a damaged statistics record is replaced by a new one.
  void Awake() override;

 private:
  // Recounts the ratios after a game of this mode.
  void UpdateRatios(bool isDraw3Card);
  // Reports the player's first three games to analytics.
  void SendFirstGames(const char* result) const;
  // One best list from the store; missing or damaged gives none.
  static std::optional<std::vector<DataScoreSave>> LoadScoreList(bool isDrawOne);
};
