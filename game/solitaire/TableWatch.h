#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/solitaire/KlondikeRules.h"
#include "game/solitaire/WinnabilityWatch.h"

// Whether the deal on the table can still be won, kept for every position of the move history:
// the table reports each settled position with its depth (moves in the history), and the watch
// decides it from what it knows (the winning line found before, a proven loss before it, a
// check of the moves from the last position) or by a check on the worker thread.
class TableWatch {
 public:
  // The budget of a check of one move's outcome before a warning.
  static constexpr double MoveCheckSeconds = 0.3;

  explicit TableWatch(WinnabilityWatch::Deliver deliver = {});

  // The settled table at `depth`; a position already known at that depth keeps its verdict.
  void Observe(const klondike::Table& table, int depth, bool drawThree);
  // No game in play: nothing is checked or reported until the next Observe.
  void Stop();
  // Whether the outcome of every card move from a winnable position is checked too (for the
  // warning before a losing move).
  void SetCheckMoves(bool on);

  // The verdict of the position last observed (unknown while its check runs).
  levelgen::Verdict Current() const;
  // The winning line from that position, or null.
  const std::vector<levelgen::CertMove>* Line() const;
  // The depth of the last observed position, -1 before the first.
  int Depth() const { return depth_; }
  // The deepest position at or above `floor` (and at most the current depth) proven winnable,
  // or -1.
  int LastWinnable(int floor) const;
  // What a card move from the current position leads to: won when it follows the line or its
  // check won, lost only when proven, unknown otherwise.
  levelgen::Verdict After(const levelgen::CertMove& move) const;
  // Whether a check is queued or running.
  bool Busy() const { return watch_.Busy(); }

  // Fires on the main thread when the current position's verdict becomes known.
  engine::Event<levelgen::Verdict> onVerdict;

 private:
  struct Known {
    levelgen::Position position;
    levelgen::Verdict verdict = levelgen::Verdict::unknown;
    std::vector<levelgen::CertMove> line;
  };
  struct MoveOutcome {
    levelgen::CertMove move;
    Known after;
  };

  void OnReport(const WinnabilityWatch::Report& report);
  // The verdict of `position` as far as the one before it (the path's last) tells, without a check.
  Known Derive(const levelgen::Position& position) const;
  // Queues checks of the outcome of each card move from the current (winnable) position.
  void CheckMoves();
  void Decided();

  WinnabilityWatch watch_;
  std::vector<Known> path_;         // by depth, up to the current one
  std::vector<MoveOutcome> moves_;  // outcomes of the current position's card moves
  int depth_ = -1;
  bool drawThree_ = false;
  bool checkMoves_ = false;
  bool stopped_ = true;
};
