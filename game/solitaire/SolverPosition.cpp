/*
 * Turns the table into the solver's position and plays recorded moves on it. The talon is one
 * array, the waste in its first wasteSize entries and the stock after it with the next card to
 * draw first, so a draw or a recycle only shifts wasteSize. Play sends card moves through Take and
 * then Put, and both CardMoves and OneMoveApart find their answers by trying candidates with Play.
 */
#include "game/solitaire/SolverPosition.h"

#include <algorithm>

namespace solver_view {

using levelgen::CertMove;
using levelgen::Position;

namespace {

constexpr int kStock = CardAnchor::DECK_SLOT_UC;
constexpr int kWaste = CardAnchor::DRAW_SLOT_UC;

int TableauIndex(int pile) { return pile - CardAnchor::PLAY_SLOT1_UC; }

// The suit whose foundation is this pile, or -1.
int SuitOnPile(const Position& p, int pile) {
  // The pile is looked up per suit because an ace may start any empty foundation. A suit with no
  // cards up never matches.
  for (int suit = 0; suit < levelgen::kSuits; ++suit)
    if (p.foundationPile[suit] == pile && p.foundation[suit] > 0) return suit;
  return -1;
}

// A foundation keeps only a count, so its top is rebuilt from it: a count of 5 gives that suit's
// card of rank 5. The stock reports NoCard just as an empty pile does.
int TopOf(const Position& p, int pile) {
  if (CardAnchor::IsPlaySlot(pile)) {
    const auto& cards = p.tableau[TableauIndex(pile)];
    return cards.empty() ? klondike::NoCard : cards.back();
  }
  if (CardAnchor::IsWinSlot(pile)) {
    const int suit = SuitOnPile(p, pile);
    return suit < 0 ? klondike::NoCard : levelgen::CardOf(suit, p.foundation[suit]);
  }
  if (pile == kWaste) return p.wasteSize ? p.talon[p.wasteSize - 1] : klondike::NoCard;
  return klondike::NoCard;
}

// Takes `count` cards off pile `from` (bottom first), or nothing when they may not be lifted.
std::vector<uint8_t> Take(Position& p, int from, int count) {
  if (CardAnchor::IsPlaySlot(from)) {
    const int i = TableauIndex(from);
    auto& cards = p.tableau[i];
    // The size less faceDown is the face-up run, so 6 cards with 4 down give at most 2. The test
    // for zero or less comes first, as a negative count would become huge in the cast.
    if (count <= 0 || static_cast<size_t>(count) > cards.size() - p.faceDown[i]) return {};
    std::vector<uint8_t> group(cards.end() - count, cards.end());
    cards.resize(cards.size() - count);
    // Only face-down cards are left, so the new top turns up: 6 cards with 4 down, less 2, leave 4
    // cards with 3 down. Taking part of a run changes nothing here.
    if (!cards.empty() && p.faceDown[i] == cards.size()) --p.faceDown[i];
    return group;
  }
  if (count != 1) return {};
  if (from == kWaste && p.wasteSize) {
    const uint8_t card = p.talon[p.wasteSize - 1];
    // The waste top sits in the middle of the talon, so wasteSize must drop with the erase or the
    // first stock card would count as waste.
    p.talon.erase(p.talon.begin() + p.wasteSize - 1);
    --p.wasteSize;
    return {card};
  }
  if (const int suit = SuitOnPile(p, from); suit >= 0) {
    const uint8_t card = static_cast<uint8_t>(levelgen::CardOf(suit, p.foundation[suit]));
    // Once its ace is gone the suit has no pile, and the ace may then go to any empty foundation.
    if (--p.foundation[suit] == 0) p.foundationPile[suit] = -1;
    return {card};
  }
  return {};
}

// Needs a non-empty group, which Play checks. Only the group's bottom card is tested against the
// pile, as the others already lie in order on it.
bool Put(Position& p, int to, const std::vector<uint8_t>& group) {
  if (CardAnchor::IsPlaySlot(to)) {
    if (!klondike::FitsTableau(TopOf(p, to), group.front())) return false;
    auto& cards = p.tableau[TableauIndex(to)];
    cards.insert(cards.end(), group.begin(), group.end());
    return true;
  }
  if (!CardAnchor::IsWinSlot(to) || group.size() != 1) return false;
  const int card = group.front();
  const int suit = levelgen::SuitOf(card);
  const int top = TopOf(p, to);
  if (!klondike::FitsFoundation(top, card)) return false;
  p.foundationPile[suit] = static_cast<int8_t>(to);
  ++p.foundation[suit];
  return true;
}

}  // namespace

Position PositionOf(const klondike::Table& table) {
  Position p;
  for (int i = 0; i < CardAnchor::TableauCount; ++i) {
    const klondike::Pile& pile = table[CardAnchor::PlaySlotUC(i)];
    uint8_t down = 0;
    while (down < pile.cards.size() && down < pile.up.size() && !pile.up[down]) ++down;
    // A pile of 3 cards all face down counts 3 and is lowered to 2, which leaves the top face up.
    if (!pile.cards.empty() && down == pile.cards.size()) --down;
    p.faceDown[i] = down;
    for (int card : pile.cards) p.tableau[i].push_back(static_cast<uint8_t>(card));
  }
  for (int f = 0; f < CardAnchor::FoundationCount; ++f) {
    const klondike::Pile& pile = table[CardAnchor::WinSlotUC(f)];
    if (pile.cards.empty()) continue;
    // A foundation holds one suit from the ace up, so any of its cards names the suit and its size
    // is the top rank.
    const int suit = levelgen::SuitOf(pile.cards.front());
    p.foundation[suit] = static_cast<uint8_t>(pile.cards.size());
    p.foundationPile[suit] = static_cast<int8_t>(CardAnchor::WinSlotUC(f));
  }
  const klondike::Pile& waste = table[kWaste];
  const klondike::Pile& stock = table[kStock];
  for (int card : waste.cards) p.talon.push_back(static_cast<uint8_t>(card));
  // The stock is stored bottom first, so it is read backwards. Waste 4, 9 and stock 2, 7, 5 give
  // talon 4, 9, 5, 7, 2 with wasteSize 2.
  for (auto it = stock.cards.rbegin(); it != stock.cards.rend(); ++it) p.talon.push_back(static_cast<uint8_t>(*it));
  p.wasteSize = static_cast<uint8_t>(waste.cards.size());
  return p;
}

bool Play(Position& position, const CertMove& move, bool drawThree) {
  // Work on a copy, because Take may already have removed cards when Put refuses them.
  Position p = position;
  const int talon = static_cast<int>(p.talon.size());
  if (move.from == kStock && move.to == kWaste) {
    // With 2 cards left in draw three, n is 2, and the move must carry that same count to be
    // accepted.
    const int n = klondike::DrawCount(talon - p.wasteSize, drawThree);
    if (n == 0 || n != move.count) return false;
    p.wasteSize = static_cast<uint8_t>(p.wasteSize + n);
  } else if (move.from == kWaste && move.to == kStock) {
    if (!klondike::CanRecycle(talon - p.wasteSize, p.wasteSize)) return false;
    // The talon needs no reordering: turning the waste over makes its first drawn card the next to
    // draw again. The move's count is not checked here.
    p.wasteSize = 0;
  } else {
    const std::vector<uint8_t> group = Take(p, move.from, move.count);
    if (group.empty() || !Put(p, move.to, group)) return false;
  }
  position = std::move(p);
  return true;
}

std::vector<CertMove> CardMoves(const Position& position) {
  std::vector<CertMove> moves;
  auto tryAll = [&](int from, int count) {
    for (int to = CardAnchor::WIN_SLOT1_UC; to < CardAnchor::PileCount; ++to) {
      if (to == from) continue;
      Position p = position;
      const CertMove move{from, to, count};
      // The draw mode passed does not matter, since only a draw reads it and none starts from
      // these piles.
      if (Play(p, move, false)) moves.push_back(move);
    }
  };
  for (int i = 0; i < CardAnchor::TableauCount; ++i) {
    const int up = static_cast<int>(position.tableau[i].size()) - position.faceDown[i];
    for (int count = 1; count <= up; ++count) tryAll(CardAnchor::PlaySlotUC(i), count);
  }
  if (position.wasteSize) tryAll(kWaste, 1);
  for (int f = 0; f < CardAnchor::FoundationCount; ++f) tryAll(CardAnchor::WinSlotUC(f), 1);
  return moves;
}

bool OneMoveApart(const Position& from, const Position& to, bool drawThree) {
  std::vector<CertMove> moves = CardMoves(from);
  const int stock = static_cast<int>(from.talon.size()) - from.wasteSize;
  // Both stock moves are added without a test; Play refuses a draw from an empty stock and a
  // recycle that is not due.
  moves.push_back({kStock, kWaste, klondike::DrawCount(stock, drawThree)});
  moves.push_back({kWaste, kStock, from.wasteSize});
  return std::any_of(moves.begin(), moves.end(), [&](const CertMove& move) {
    Position p = from;
    return Play(p, move, drawThree) && p == to;
  });
}

}  // namespace solver_view
