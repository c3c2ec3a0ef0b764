/*
 * Keeps thirteen piles as vectors, bottom card first and top card last, and replays a certificate
 * on them move by move. The constructors lay the cards out, and Apply then shifts them without
 * asking whether the rules of play allow it. Points, Exposes and TapTarget only read the piles, so
 * they have to be asked about a move before Apply makes it. Of the methods that take a move, only
 * Apply checks its pile codes for range.
 */
#include "tests/game/solitaire/CertificateTable.h"

#include "game/solitaire/CardCode.h"
#include "tools/levelgen/Card.h"

namespace table_test {

namespace {

// Codes run suit by suit, thirteen to a suit: code 17 gives rank 17 % 13 + 1 = 5 and suit 17 / 13
// + 1 = 2, the 5 of hearts.
int Rank(int code) { return code % 13 + 1; }
int Suit(int code) { return code / 13 + 1; }
bool IsFoundation(int pile) { return pile >= CardAnchor::WIN_SLOT1_UC && pile <= CardAnchor::WIN_SLOT4_UC; }
bool IsTableau(int pile) { return pile >= CardAnchor::PLAY_SLOT1_UC && pile <= CardAnchor::PLAY_SLOT7_UC; }

}  // namespace

CertificateTable::CertificateTable(const levelgen::Deal& deal) {
  int next = 0;
  // Pile k takes the next k cards of the deal, 28 in all, with just its last one face up. The
  // remainder is stacked in deal order, so the deal's final card is the first one drawn.
  for (int k = 1; k <= 7; ++k)
    for (int i = 0; i < k; ++i) piles_[CardAnchor::PLAY_SLOT1_UC + k - 1].push_back({deal.cards[next++], i == k - 1});
  while (next < levelgen::kCards) piles_[CardAnchor::DECK_SLOT_UC].push_back({deal.cards[next++], false});
}

CertificateTable::CertificateTable(const std::vector<std::vector<ModelCard>>& piles) {
  for (size_t code = 0; code < piles.size() && code < static_cast<size_t>(kPiles); ++code) piles_[code] = piles[code];
}

bool CertificateTable::Apply(const levelgen::CertMove& move) {
  // Refusing from == to also protects the insert below, because a vector cannot insert a range of
  // its own elements.
  if (move.from < 0 || move.from >= kPiles || move.to < 0 || move.to >= kPiles || move.from == move.to) return false;
  std::vector<ModelCard>& from = piles_[move.from];
  std::vector<ModelCard>& to = piles_[move.to];
  if (move.count < 1 || move.count > static_cast<int>(from.size())) return false;
  const bool draw = move.from == CardAnchor::DECK_SLOT_UC && move.to == CardAnchor::DRAW_SLOT_UC;
  const bool recycle = move.from == CardAnchor::DRAW_SLOT_UC && move.to == CardAnchor::DECK_SLOT_UC;
  if (recycle && move.count != static_cast<int>(from.size())) return false;
  if (draw || recycle) {
    // Card by card off the top: a draw turns them up, the first drawn lying leftmost; a recycle
    // turns the waste over, so its bottom card is drawn first again.
    for (int i = 0; i < move.count; ++i) {
      ModelCard card = from.back();
      from.pop_back();
      card.up = draw;
      to.push_back(card);
    }
    return true;
  }
  to.insert(to.end(), from.end() - move.count, from.end());
  from.resize(from.size() - move.count);
  if (IsTableau(move.from) && !from.empty()) from.back().up = true;
  return true;
}

int CertificateTable::Points(const levelgen::CertMove& move) const {
  const std::vector<ModelCard>& from = piles_[move.from];
  if (move.count < 1 || move.count > static_cast<int>(from.size())) return 0;
  if (move.from == CardAnchor::DRAW_SLOT_UC) return IsFoundation(move.to) ? 10 : IsTableau(move.to) ? 5 : 0;
  if (IsFoundation(move.from)) return IsTableau(move.to) ? -10 : 0;
  if (!IsTableau(move.from)) return 0;
  if (IsFoundation(move.to)) return 10;
  const size_t first = from.size() - move.count;
  // With 5D* 7H 6S 5H, moving 3 cards gives first = 1, just above a face-down card, and scores 5;
  // moving 2 gives first = 2, above the face-up 7H, and scores 0.
  const bool wholeFaceUpRun = first == 0 || !from[first - 1].up;
  if (!wholeFaceUpRun) return 0;
  return Rank(from[first].code) == 13 && first == 0 ? 0 : 5;
}

bool CertificateTable::Exposes(const levelgen::CertMove& move) const {
  const std::vector<ModelCard>& from = piles_[move.from];
  // Moving the whole pile leaves nothing to turn, and returning here keeps the index below from
  // dropping under zero.
  if (!IsTableau(move.from) || move.count >= static_cast<int>(from.size())) return false;
  return !from[from.size() - move.count - 1].up;
}

bool CertificateTable::Accepts(int pile, int card) const {
  const std::vector<ModelCard>& cards = piles_[pile];
  if (IsFoundation(pile)) {
    if (cards.empty()) return Rank(card) == 1;
    return Suit(cards.back().code) == Suit(card) && Rank(card) == Rank(cards.back().code) + 1;
  }
  if (cards.empty()) return Rank(card) == 13;
  // Black suits are odd (1 and 3) and red ones even (2 and 4), so unequal parity means opposite
  // colours: 8D (4) goes on 9S (1).
  return Suit(cards.back().code) % 2 != Suit(card) % 2 && Rank(cards.back().code) == Rank(card) + 1;
}

int CertificateTable::TapTarget(int from, int count) const {
  const std::vector<ModelCard>& cards = piles_[from];
  if (count < 1 || count > static_cast<int>(cards.size())) return -1;
  const int card = cards[cards.size() - count].code;
  if (count == 1)
    for (int pile = CardAnchor::WIN_SLOT1_UC; pile <= CardAnchor::WIN_SLOT4_UC; ++pile)
      if (pile != from && Accepts(pile, card)) return pile;
  for (int pile = CardAnchor::PLAY_SLOT1_UC; pile <= CardAnchor::PLAY_SLOT7_UC; ++pile)
    if (pile != from && Accepts(pile, card)) return pile;
  return -1;
}

std::string CertificateTable::Describe(const std::vector<ModelCard>& cards) {
  if (cards.empty()) return "empty";
  static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = {'S', 'H', 'C', 'D'};
  std::string text;
  for (const ModelCard& card : cards) {
    if (!text.empty()) text += ' ';
    text += kRanks[card.code % 13];
    text += kSuits[card.code / 13];
    if (!card.up) text += '*';
  }
  return text;
}

}  // namespace table_test
