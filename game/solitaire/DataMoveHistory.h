#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/foundation/Singleton.h"
#include "game/solitaire/Move.h"

// The in-memory stack of moves of the deal on the table, oldest first. Not saved.
class DataMoveHistory : public Singleton<DataMoveHistory> {
 public:
  std::vector<std::shared_ptr<Move>> moveList;

  // Fired with each added move's canUndo, before the move is appended: the table's screen
  // enables or greys its undo button on it.
  engine::Event<bool> onAdd;
  // Fired after every change of the list (a move added or taken off, the list emptied): the
  // table's position is about to change or has changed.
  engine::Event<> onChange;

  // Tells onAdd whether undo may be used now, then appends the move.
  void Add(std::shared_ptr<Move> move);
  // Removes and returns the newest move; null when empty.
  std::shared_ptr<Move> Pop();
  // The newest move; null when empty.
  std::shared_ptr<Move> Peek() const;
  int Count() const { return static_cast<int>(moveList.size()); }
  // The card moves of the line on the table: draws and recycles are free, a wand move counts as
  // one. This is what par measures; the move counter on screen counts every tap and undo.
  int CardMoves() const;
  const std::vector<std::shared_ptr<Move>>& Get() const { return moveList; }
  void Clear();
};
