#pragma once

// The play statistics the table reads and reports to. The statistics holder implements it
// when it arrives; until one is linked the table uses its own fallbacks (see UIGame).
class GameStatistics {
 public:
  virtual ~GameStatistics() = default;
  // Games counted so far, won or lost.
  virtual int PlayTimes() const = 0;
  // Won games over counted games; 0 when none was counted.
  virtual double AllwinRatio() const = 0;
  // Games won so far.
  virtual int WinTimes() const = 0;
  // Counts a won game with its final figures.
  virtual void WinBattle(bool isDraw3Card, int score, int moves, int seconds) = 0;
  // Counts an abandoned game for its draw mode.
  virtual void LoseBattle(bool isDraw3Card) = 0;
  // Offers a final score to the best-score board of one draw mode.
  virtual void SetDataScoreSave(int year, int month, int day, int score, bool isDrawOne) = 0;

  // The linked holder, or null.
  static GameStatistics* Get() { return current_; }
  // Links a holder (null unlinks); the caller keeps it alive while linked.
  static void Set(GameStatistics* holder) { current_ = holder; }

 private:
  static inline GameStatistics* current_ = nullptr;
};
