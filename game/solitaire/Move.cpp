/*
 * Builds the shared record of one table change, copying each argument unchanged into its field.
 */
#include "game/solitaire/Move.h"

std::shared_ptr<Move> Move::CreateMove(int from, int to, int count, bool flip, int score, bool canundo) {
  auto move = std::make_shared<Move>();
  move->from = from;
  move->to = to;
  move->count = count;
  move->flip = flip;
  move->score = score;
  move->canUndo = canundo;
  return move;
}
