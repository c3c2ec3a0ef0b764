#include "game/solitaire/DataMoveHistory.h"

#include "game/screens/UIGame.h"

void DataMoveHistory::Add(std::shared_ptr<Move> move) {
  if (!move) return;
  if (UIGame* game = UIGame::gInstance.Get()) game->SetUndoBtnCanClick(move->canUndo);
  moveList.push_back(std::move(move));
}

std::shared_ptr<Move> DataMoveHistory::Pop() {
  if (moveList.empty()) return nullptr;
  std::shared_ptr<Move> move = std::move(moveList.back());
  moveList.pop_back();
  return move;
}

std::shared_ptr<Move> DataMoveHistory::Peek() const { return moveList.empty() ? nullptr : moveList.back(); }
