#pragma once
// Shortens a winning line: walks the positions the line passes through and, from each one, looks
// (breadth first, a few card moves deep) for a quicker way to a later position of the same line,
// then splices that way in and tries again. Draws and recycles cost nothing here: the length that
// counts is the number of card moves, the figure the daily win dialog sets against par.
#include <cstdint>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

struct ShortenOptions {
  int draw = 1;
  int depth = 3;                       // card moves per detour searched from one position
  uint64_t nodesPerPosition = 200000;  // positions one detour search may visit
  uint64_t totalNodes = 20000000;      // positions the whole line may spend
};

// Card moves of a line: everything but draws and recycles.
int CardMoves(const std::vector<CertMove>& line);

// A line from `deal` that wins whenever `line` does, with at most as many card moves. Each
// splice is replayed before it is kept, so a fault in the detour search can only cost length.
std::vector<CertMove> ShortenLine(const Deal& deal, const std::vector<CertMove>& line, const ShortenOptions& options);

}  // namespace levelgen
