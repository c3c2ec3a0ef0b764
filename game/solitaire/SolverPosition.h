#pragma once

#include <vector>

#include "game/solitaire/KlondikeRules.h"
#include "tools/levelgen/Solver.h"

// The table as the solver sees it, and moves played on that view. Moves are the recorded kind
// (from pile, to pile, count): a draw is stock to waste, a recycle waste to stock.
namespace solver_view {

// The table's position; a tableau top still lying face down counts as turned up, as the move
// that exposed it turns it up.
levelgen::Position PositionOf(const klondike::Table& table);
// Plays a move as the table would, turning up an exposed card. False, leaving the position
// unchanged, when the rules do not allow it there.
bool Play(levelgen::Position& position, const levelgen::CertMove& move, bool drawThree);
// Every card move a player could make: each face-up run, the waste top and the foundation tops
// onto every pile that takes them (no draws or recycles).
std::vector<levelgen::CertMove> CardMoves(const levelgen::Position& position);
// Whether `to` follows `from` by one move of the rules (card move, draw or recycle).
bool OneMoveApart(const levelgen::Position& from, const levelgen::Position& to, bool drawThree);

}  // namespace solver_view
