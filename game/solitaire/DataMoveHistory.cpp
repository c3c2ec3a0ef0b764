/*
 * Keeps the deal's moves as a stack and tells listeners when it changes.
 */
#include "game/solitaire/DataMoveHistory.h"

#include "game/solitaire/KlondikeRules.h"

void DataMoveHistory::Add(std::shared_ptr<Move> move) {
  if (!move) return;
  // canUndo has to be read before the pointer is moved into the list, which leaves move null.
  onAdd.Invoke(move->canUndo);
  moveList.push_back(std::move(move));
  onChange.Invoke();
}

std::shared_ptr<Move> DataMoveHistory::Pop() {
  if (moveList.empty()) return nullptr;
  std::shared_ptr<Move> move = std::move(moveList.back());
  moveList.pop_back();
  onChange.Invoke();
  return move;
}

void DataMoveHistory::Clear() {
  moveList.clear();
  onChange.Invoke();
}

std::shared_ptr<Move> DataMoveHistory::Peek() const { return moveList.empty() ? nullptr : moveList.back(); }

int DataMoveHistory::CardMoves() const {
  int cards = 0;
  // IsWand is asked first, so a wand move counts whatever its pile codes are.
  for (const std::shared_ptr<Move>& move : moveList)
    if (move && (move->IsWand() || !klondike::IsStockCycle(move->from, move->to))) ++cards;
  return cards;
}
