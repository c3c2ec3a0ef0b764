#include "tools/levelgen/ParLine.h"

#include "tools/levelgen/Card.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/ShortestLine.h"

namespace levelgen {

ParLineResult ParLine(const Deal& deal, const std::vector<CertMove>& found, const ParLineOptions& options) {
  ParLineResult result;
  ShortenOptions detours = options.detours;
  detours.draw = options.draw;
  result.moves = ShortenLine(deal, found, detours);
  result.detoured = CardMoves(result.moves);
  if (!Replayer::Replay(deal, options.draw, result.moves).won) return result;

  ShortestOptions o;
  o.draw = options.draw;
  o.maxNodes = options.nodesPerStart;
  o.memoryBytes = options.memoryBytes;
  ShortestLineSearch search(deal, o);
  // Each search keeps the moves before its start, so the starts still to come stay where they are.
  for (size_t from = result.moves.size(); from-- > 0;) {
    const CertMove& m = result.moves[from];
    if (m.from == kStockPile || m.to == kStockPile) continue;  // start where a card move is next
    bool first = CardMoves({result.moves.begin(), result.moves.begin() + static_cast<long>(from)}) == 0;
    ShortestResult r = search.Finish(result.moves, from);
    result.moves = std::move(r.moves);
    if (!r.minimal) break;
    // Only draws before it: the talon turns back to where the deal left it for free.
    if (first) {
      result.minimal = true;
      break;
    }
  }
  if (!result.minimal && options.nodesFromDeal > 0) {
    ShortestResult r = search.Finish(result.moves, 0, options.nodesFromDeal);
    result.moves = std::move(r.moves);
    result.minimal = r.minimal;
  }
  return result;
}

}  // namespace levelgen
