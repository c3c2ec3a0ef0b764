#pragma once

#include <memory>

// One recorded change of the table, reversed by undo.
class Move {
 public:
  int from = 0;         // pile code of the source
  int to = 0;           // pile code of the target
  int count = 0;        // cards moved
  bool flip = false;    // the source's new top card was face down and got turned up
  int score = 0;        // base points; the displayed score changed by 20 times this
  bool canUndo = true;  // whether undo is allowed while this is the newest move

  // The magic wand's record: it lists no cards (the wand's card cannot be put back), and undo
  // stops at it.
  bool IsWand() const { return count == 0 && !canUndo; }

  // A new record with these values.
  static std::shared_ptr<Move> CreateMove(int from, int to, int count, bool flip, int score, bool canundo);
};
