#pragma once

#include <string>
#include <vector>

#include "tests/game/solitaire/CertificateTable.h"
#include "tests/game/solitaire/TableScene.h"

namespace table_test {

// Plays a solver certificate on the dealt table the way a player would: a card goes by a tap
// when a tap sends it where the certificate says (every other time), by a drag and drop
// otherwise; a draw is a tap
// on the stock, a recycle a tap on the empty stock. After every move the game's piles must hold
// what the certificate's own table holds, and the game must have recorded the same move with
// the points and the turned card the rules give it.
class CertificateReplay {
 public:
  // `label` names the deal and the draw mode in every message ("level1 line 17, draw three").
  CertificateReplay(TableScene& scene, std::string label);

  // Checks the dealt table against `deal`, plays every move, then expects the win. Empty when
  // the game agreed throughout; otherwise the first disagreement, naming the move.
  std::string Play(const levelgen::Deal& deal, const std::vector<levelgen::CertMove>& moves);

 private:
  // Makes the move through the input (a card by tap or by drag); empty, or why it could not
  // even be tried.
  std::string Input(const levelgen::CertMove& move, bool tap);
  // Empty when a touch at pixel reaches `meant` (or a part of it); otherwise what covers it.
  std::string Covered(engine::Vec2 pixel, const engine::Node* meant, const std::string& what) const;
  // Every pile idle, input allowed, no card sliding or turning over.
  bool Ready() const;
  // The first pile whose cards or faces differ from the model, as a message after `where`.
  std::string Difference(const CertificateTable& model, const std::string& where) const;

  TableScene& scene_;
  std::string label_;
  int taps_ = 0;
  int drags_ = 0;
};

}  // namespace table_test
