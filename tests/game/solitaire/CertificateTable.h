#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"

namespace table_test {

// One card of the model: its code and whether it lies face up.
struct ModelCard {
  int code = 0;
  bool up = false;
  bool operator==(const ModelCard&) const = default;
};

// The table as a solver certificate plays it: 13 piles indexed by pile code, changed exactly as
// each recorded move says. It judges no move (the game does, and the levelgen replayer), so it
// can say what the game's piles must hold after every move.
class CertificateTable {
 public:
  static constexpr int kPiles = 13;

  // The table right after dealing the line: the tableau pile by pile, the rest as the stock.
  explicit CertificateTable(const levelgen::Deal& deal);
  // A table laid out directly, pile code by pile code (missing piles are empty).
  explicit CertificateTable(const std::vector<std::vector<ModelCard>>& piles);

  // Plays one move as recorded; false, with the table unchanged, when the piles cannot give
  // what it names.
  bool Apply(const levelgen::CertMove& move);
  const std::vector<ModelCard>& Pile(int code) const { return piles_[code]; }
  // Base points the game must record for the move, from the table before it: 10 onto a
  // foundation from the waste or the tableau, 5 from the waste onto the tableau, 5 for a tableau
  // group that starts at the pile's lowest face-up card (0 for a king that leaves its pile
  // empty, 0 for any other group), -10 off a foundation onto the tableau, 0 otherwise.
  int Points(const levelgen::CertMove& move) const;
  // Whether the move leaves a face-down card on top of its tableau pile (to be turned up).
  bool Exposes(const levelgen::CertMove& move) const;
  // Where a tap on the card `count` from the top of pile `from` sends it: the first foundation,
  // then the first tableau pile, that takes it (tableau piles only for a card with others on
  // it); -1 when none does.
  int TapTarget(int from, int count) const;

  // "9H 10S* ..." bottom first, face-down cards starred; "empty" for no cards.
  static std::string Describe(const std::vector<ModelCard>& cards);

 private:
  bool Accepts(int pile, int card) const;

  std::vector<ModelCard> piles_[kPiles];
};

}  // namespace table_test
