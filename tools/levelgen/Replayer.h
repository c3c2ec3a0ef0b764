#pragma once
// Plays a certificate move by move on a plain model of the table (13 piles of cards, each face up
// or down) with every rule checked directly. Deliberately shares no code with the solver, so a
// fault there cannot hide in a certificate it produced.
#include <string>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

class Replayer {
 public:
  struct Result {
    bool won = false;
    int failedMove = -1;  // 0-based index of the first illegal move, -1 when all were legal
    std::string error;    // why that move or the end position was rejected
  };

  // Replays `moves` on `deal` drawing `draw` cards at a time; won when all 52 cards end up on
  // the foundations.
  static Result Replay(const Deal& deal, int draw, const std::vector<CertMove>& moves);
};

}  // namespace levelgen
