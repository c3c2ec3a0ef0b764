#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/screens/GameStatistics.h"
#include "tests/support/game/GameBoot.h"

class UITipWin;

namespace winflow_test {

// Counts wins like the statistics holder does: the win being shown is already counted.
struct CountingStatistics : GameStatistics {
  int playTimes = 10;  // past the easy deals, so the next deal comes from table 1
  int winTimes = 0;
  int PlayTimes() const override { return playTimes; }
  double AllwinRatio() const override { return 0.5; }
  int WinTimes() const override { return winTimes; }
  void WinBattle(bool, int, int, int) override {
    ++winTimes;
    ++playTimes;
  }
  void LoseBattle(bool) override { ++playTimes; }
  void SetDataScoreSave(int, int, int, int, bool) override {}
};

// The real game booted on a saved game one card from the end: every card on its foundation
// but the king of diamonds, face up on the first tableau pile. Win() taps it home.
class WonTable {
 public:
  struct Options {
    int winsBefore = 0;
    bool daily = false;
    int moves = 40, seconds = 95, score = 700;  // the saved game's counters
    // Run on the booted-to-be game (stored records, hooks) before the scene is built.
    std::function<void(game_testing::GameBoot&)> beforeBoot = nullptr;
  };

  explicit WonTable(const Options& options);
  ~WonTable();

  // Taps the last king and runs until the table counts the win; false when it never does.
  bool Win();
  // Runs until the win dialog exists (the frame it opens); null when it never does.
  UITipWin* WaitForDialog(int maxFrames = 400);
  UITipWin* Dialog() const;
  // Path of a node inside the win dialog's panel, for taps.
  static std::string PanelPath(const std::string& child);

  CountingStatistics statistics;
  std::vector<std::string> opened;  // the win flow's links, in call order
  std::unique_ptr<game_testing::GameBoot> boot;

  static std::string SavedGameOneKingLeft(bool daily, int moves, int seconds, int score);
};

}  // namespace winflow_test
