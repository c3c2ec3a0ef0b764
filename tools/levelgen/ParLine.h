#pragma once
// The par line of a deal: the solver's winning line made as short as the searches can within a
// budget. First the detours of LineShortener, then, walking back from the end of the line, the
// shortest way to win from each of its positions (ShortestLineSearch), each search starting from
// what the later ones learned; the walk stops at the first position whose search runs out of
// budget, and a larger search from the deal, on all that was learned, may still reach further
// back than the detours did. A par line is never longer than the line it came from and always replays to a win.
#include <cstdint>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/LineShortener.h"

namespace levelgen {

struct ParLineOptions {
  int draw = 1;
  ShortenOptions detours;                 // its draw is taken from the above
  uint64_t nodesPerStart = 1000000;       // positions one search from a position of the line may expand
  uint64_t nodesFromDeal = 4000000;       // a last search from the deal when the walk stops short of it
  size_t memoryBytes = size_t{64} << 20;  // table of learned bounds, shared by the line's searches
};

struct ParLineResult {
  std::vector<CertMove> moves;
  int detoured = 0;      // card moves after the detours alone
  bool minimal = false;  // the walk reached the deal: no winning line is shorter
};

ParLineResult ParLine(const Deal& deal, const std::vector<CertMove>& found, const ParLineOptions& options);

}  // namespace levelgen
