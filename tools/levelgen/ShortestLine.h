#pragma once
// The shortest winning line of a deal in card moves (draws and recycles are free, as in par),
// found by iterative deepening on a lower bound of the card moves still needed.
//
// The bound: every card not on a foundation needs a move of its own to get there, and a card
// lying above a lower card of its suit in the same pile must first leave that pile by a move that
// is not a foundation move. One such move carries cards of one face-down card or of the face-up run
// only, so each of those parts that holds such a card needs one more move. A position's bound is
// raised to what a finished round learned about it, kept in a table for the whole deal, so a
// search from a later position of the same deal starts with what earlier searches found.
//
// Within a node budget the result is the shortest line found, or the known line when nothing
// shorter turned up, and whether it is proven minimal: every shorter line was ruled out.
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

struct ShortestOptions {
  int draw = 1;
  uint64_t maxNodes = 2000000;            // positions expanded per search, over all its rounds
  size_t memoryBytes = size_t{64} << 20;  // cap of the table of learned bounds
};

struct ShortestResult {
  std::vector<CertMove> moves;  // the whole line from the deal; empty when no win is known
  bool minimal = false;         // no winning line with fewer card moves exists
  int lowerBound = 0;           // no winning line (with the same first moves) has fewer card moves
  uint64_t nodes = 0;           // positions expanded
};

class ShortestLineSearch {
 public:
  ShortestLineSearch(const Deal& deal, const ShortestOptions& options);
  ~ShortestLineSearch();
  ShortestLineSearch(const ShortestLineSearch&) = delete;
  ShortestLineSearch& operator=(const ShortestLineSearch&) = delete;

  // Keeps line[0, from) and looks for the shortest way to win from where it leads, the rest of
  // `line` being the one to beat (a `line` that does not win counts as none, searched from the
  // deal). The returned line always replays to a win when it is not empty, and has at most the
  // card moves of `line` when `line` wins.
  ShortestResult Finish(const std::vector<CertMove>& line, size_t from);
  // The same with a budget of its own instead of the options'.
  ShortestResult Finish(const std::vector<CertMove>& line, size_t from, uint64_t maxNodes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The shortest line of `deal` from its start; `known` (may be empty) is the line to beat.
ShortestResult ShortestLine(const Deal& deal, const std::vector<CertMove>& known, const ShortestOptions& options);

}  // namespace levelgen
