/*
 * Plays a list of moves on piles whose back is the top card, checking each move before any card
 * shifts. Draws and recycles are handled first and skip the rest; what remains goes through the
 * shared checks for count, facing, run and target. The first broken rule ends the replay with that
 * move's index, while a legal line that stops short of the win leaves the index at -1.
 */
#include "tools/levelgen/Replayer.h"

#include "tools/levelgen/Card.h"

namespace levelgen {

namespace {

struct Card {
  int code;
  bool up;
};

int Suit(int code) { return CardSuit::SuitOfCode(code); }  // 1..4 as in the game
int Rank(int code) { return CardSuit::RankOfCode(code); }
// Suits 2 and 4 give true. The rules only ask whether two cards differ.
bool Red(int code) { return Suit(code) % 2 == 0; }

}  // namespace

Replayer::Result Replayer::Replay(const Deal& deal, int draw, const std::vector<CertMove>& moves) {
  std::vector<Card> piles[CardAnchor::PileCount];
  // Tableau: entries 1..28 pile by pile, the last card of each pile face up.
  int next = 0;
  for (int k = 1; k <= kTableauPiles; ++k) {
    for (int i = 0; i < k; ++i) piles[kFirstTableauPile + k - 1].push_back({deal.cards[next++], i == k - 1});
  }
  // Stock: entries 29..52 in list order, so the last entry is on top (the back of the vector).
  while (next < kCards) piles[kStockPile].push_back({deal.cards[next++], false});

  Result result;
  // The stored index is 0-based but the text counts from 1: index 4 reads "move 5". `won` is still
  // false here, as it is set only after the last check.
  auto fail = [&](int index, const std::string& why) {
    result.failedMove = index;
    result.error = "move " + std::to_string(index + 1) + ": " + why;
    return result;
  };
  auto isTableau = [](int p) { return CardAnchor::IsPlaySlot(p); };
  auto isFoundation = [](int p) { return CardAnchor::IsWinSlot(p); };

  for (size_t i = 0; i < moves.size(); ++i) {
    const CertMove& m = moves[i];
    int idx = static_cast<int>(i);
    if (!CardAnchor::IsPile(m.from) || !CardAnchor::IsPile(m.to)) return fail(idx, "pile code out of range");
    if (m.from == m.to) return fail(idx, "source and target are the same pile");
    std::vector<Card>& src = piles[m.from];
    std::vector<Card>& dst = piles[m.to];

    if (m.from == kStockPile) {
      if (m.to != kWastePile) return fail(idx, "the stock only deals to the waste");
      // The last draw may be short: with 2 cards left and draw 3, the move must say 2.
      int n = static_cast<int>(src.size()) < draw ? static_cast<int>(src.size()) : draw;
      if (n == 0) return fail(idx, "draw from an empty stock");
      if (m.count != n)
        return fail(idx, "a draw takes " + std::to_string(n) + " cards, not " + std::to_string(m.count));
      for (int k = 0; k < n; ++k) {
        Card c = src.back();
        src.pop_back();
        c.up = true;
        dst.push_back(c);
      }
      continue;
    }
    if (m.to == kStockPile) {
      if (m.from != kWastePile) return fail(idx, "only the waste goes back to the stock");
      if (!src.empty() && !piles[kStockPile].empty()) return fail(idx, "recycle while the stock still has cards");
      if (src.empty()) return fail(idx, "recycle of an empty waste");
      if (m.count != static_cast<int>(src.size())) return fail(idx, "a recycle takes the whole waste");
      // Drawing reversed the cards and this reverses them back, so the next pass deals the
      // remaining cards in the same order.
      while (!src.empty()) {
        Card c = src.back();
        src.pop_back();
        c.up = false;
        dst.push_back(c);
      }
      continue;
    }
    if (m.to == kWastePile) return fail(idx, "nothing but a draw goes to the waste");
    // Must come before the subtraction below, which would wrap around if count exceeded the size.
    if (m.count < 1 || m.count > static_cast<int>(src.size())) return fail(idx, "moves more cards than the pile holds");
    if (m.count > 1 && !isTableau(m.from)) return fail(idx, "only tableau runs move several cards");
    if (m.count > 1 && isFoundation(m.to)) return fail(idx, "several cards onto a foundation");

    size_t first = src.size() - m.count;
    for (size_t k = first; k < src.size(); ++k)
      if (!src[k].up) return fail(idx, "moves a face-down card");
    // Goes from the run's base towards its top, so 9, 8, 7 in alternating colours passes. A single
    // card skips the loop.
    for (size_t k = first + 1; k < src.size(); ++k) {
      int lower = src[k - 1].code, upper = src[k].code;
      if (Red(lower) == Red(upper) || Rank(lower) != Rank(upper) + 1) return fail(idx, "the moved cards are not a run");
    }
    // With the run itself checked, only its base card has to fit the target.
    int lead = src[first].code;
    if (isFoundation(m.to)) {
      bool ok = dst.empty() ? Rank(lead) == 1
                            : (Suit(dst.back().code) == Suit(lead) && Rank(dst.back().code) + 1 == Rank(lead));
      if (!ok) return fail(idx, "card does not follow the foundation's top");
    } else {
      bool ok = dst.empty()
                    ? Rank(lead) == kRanks
                    : (dst.back().up && Red(dst.back().code) != Red(lead) && Rank(dst.back().code) == Rank(lead) + 1);
      if (!ok)
        return fail(idx, dst.empty() ? "only a king goes to an empty pile" : "card does not fit the target pile");
    }
    // The piles are distinct, as checked above, so growing dst cannot invalidate the iterators
    // into src.
    dst.insert(dst.end(), src.begin() + static_cast<long>(first), src.end());
    src.resize(first);
    if (isTableau(m.from) && !src.empty()) src.back().up = true;
  }
  // Foundations only accept the next rank of their suit, so 13 cards means a full suit.
  for (int f = CardAnchor::WIN_SLOT1_UC; f <= CardAnchor::WIN_SLOT4_UC; ++f) {
    if (piles[f].size() != kRanks) {
      result.error = "not every card reached the foundations";
      return result;
    }
  }
  result.won = true;
  return result;
}

}  // namespace levelgen
