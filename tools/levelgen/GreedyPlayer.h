#pragma once
// A casual player without search: foundation moves first, then moves that turn up a face-down
// card, then the waste card onto the tableau, else a draw (or a recycle). Used to grade deals and
// to pick the easy ones.
#include <cstdint>

#include "tools/levelgen/Deal.h"
#include "tools/levelgen/DealRandom.h"

namespace levelgen {

class GreedyPlayer {
 public:
  // Plays one game; ties within a class of moves are broken by `random`, or by taking the first
  // candidate (lowest pile) when it is null. True when every card reached the foundations.
  static bool Play(const Deal& deal, int draw, DealRandom* random);
  // Fraction of `runs` games won with tie-breaks from `seed`.
  static double WinRate(const Deal& deal, int draw, int runs, uint64_t seed);
};

}  // namespace levelgen
